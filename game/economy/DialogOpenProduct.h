#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "game/core/MyEvent.h"

namespace engine {
class UiText;
}

namespace game {

// The dialog that opens a machine's finished product: when its opening animation ends it
// rolls the amount from the machine's level and marks the product taken; collecting adds
// the amount to the money or the weapon stock, twice over after a rewarded video.
class DialogOpenProduct : public engine::Component {
public:
    engine::ObjectHandle txtMoney{};  // each with a UiText showing the amount
    engine::ObjectHandle txtGrenade{};
    engine::ObjectHandle txtRocket{};
    engine::ObjectHandle btnCollect{};
    engine::ObjectHandle btnCollectX2{};
    engine::Ref<engine::UiText> txcCollectX2;

    static constexpr float kRevealSeconds = 0.6f;
    static constexpr float kRevealFromScale = 0.3f;
    static constexpr float kToastSeconds = 5.f;

    void SetProductId(int id, int p);
    // The amount roll, run when the opening animation ends.
    void onComplete();
    void Collect();
    void CollectX2();
    void Close();
    void RewandSuccess(engine::GameObject* obj, const EventParam& param, const EventParam& param2);
    void RewandFail(engine::GameObject* obj, const EventParam& param, const EventParam& param2);

    // The half-open ranges of the roll for a machine at level L: [first, last).
    struct Range {
        int first;
        int last;
    };
    static Range amountRange(int product, int level);
    // The rolled amount before any doubling (money in whole coins); 0 before the roll.
    int rolledAmount() const;
    int machineId() const { return machineId_; }
    int product() const { return product_; }
    int multiplier() const { return X2_; }

    void onEnable() override;
    void onDisable() override;

    static void describe(engine::TypeBuilder<DialogOpenProduct>& t);

private:
    void reveal(engine::ObjectHandle label, int amount) const;
    void setShown(engine::ObjectHandle object, bool shown) const;

    int machineId_ = -1;
    int product_ = -1;
    int moneyAdd_ = 0;
    int grenadeAdd_ = 0;
    int rocketAdd_ = 0;
    int X2_ = 1;
    bool rolled_ = false;
    bool waitingForVideo_ = false;  // this dialog asked for the rewarded video
};

}  // namespace game
