#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "game/core/EnumState.h"

namespace engine {
class TweenAnimation;
class UiText;
}  // namespace engine

namespace game {

class MachineFactory;

// One worker slot of a factory machine. A slot is opened once for its price, then takes a
// worker (paid for every run); a working slot shows the worker picture of the machine's
// level and keeps the machine's arm moving. Its keys are formed from workerID, so every
// slot of the factory has its own.
class ItemSheepFarm : public engine::Component {
public:
    EnumState::WORKER_ID workerID = EnumState::WORKER_ID::WORKER1;
    bool locked = false;  // before anything is stored
    int unlockPrice = 1000;
    engine::Ref<MachineFactory> machineFactory;
    engine::ObjectHandle SheepSpinePos{};  // where the worker picture goes
    engine::ObjectHandle btnAdd{};
    engine::ObjectHandle btnLock{};
    engine::ObjectHandle CoinPanel{};
    engine::Ref<engine::UiText> textCoinUnlock;
    engine::Ref<engine::TweenAnimation> handRobot;  // with a TweenStepEvent beside it

    static constexpr float kWorkerScale = 0.42f;
    static constexpr float kWorkerDrop = -50.f;  // local y of the picture's rest, canvas units
    static constexpr float kWorkerSeconds = 1.f;

    void unlock();
    void add();
    // Shows the worker picture of the machine's level in place of the one shown.
    void Swamp();
    void ResetSlot();
    bool isWorking() const { return working_; }
    bool isLocked() const { return locked; }
    void PlayHandRobot();
    void PauseHandRobot();
    engine::GameObject* workerPicture() const;

    void onStart() override;

    static void describe(engine::TypeBuilder<ItemSheepFarm>& t);

private:
    void showPrice(int price) const;
    void setShown(engine::ObjectHandle object, bool shown) const;

    engine::ObjectHandle sheepImage_{};
    bool working_ = false;
};

}  // namespace game
