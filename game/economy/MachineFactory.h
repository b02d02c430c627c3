#pragma once
#include <string>
#include <vector>

#include "engine/assets/TemplateRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/platform/DateTime.h"
#include "game/core/MyEvent.h"
#include "game/economy/MachineLevel.h"

namespace engine {
class UiText;
}

namespace game {

class BoxMachine;
class ItemSheepFarm;

// One production machine of the factory dialog, with its two worker slots. The first
// worker starts an hour's run measured on the catalogue's internet clock, the second
// halves the time left; when the run ends the product drawn at its start shows and the
// collect button opens it. Only the stored end moment matters, so a run goes on while the
// dialog is closed or the app is not running; the machine rebuilds its state from the
// store each time it is enabled.
//
// States (all stored under the machine's id n):
//   idle        "MachineTimeTarget"+n is "null"
//   producing   an end moment; counting down once per second of scene time
//   finished    the countdown went below 0; product and collect button shown
class MachineFactory : public engine::Component {
public:
    int id = 1;
    engine::Ref<ItemSheepFarm> worker1;
    engine::Ref<ItemSheepFarm> worker2;
    engine::Ref<game::BoxMachine> BoxMachine;
    engine::TemplateRef ValiProductPrelad;  // carries ProductFactory
    engine::ObjectHandle screen{};
    engine::ObjectHandle btnCollect{};
    engine::ObjectHandle btnTime{};
    engine::ObjectHandle btnUpgrade{};  // its direct children named "Text" show the price
    engine::Ref<engine::UiText> btnTimeText;
    engine::Ref<engine::UiText> LVtext;
    std::vector<MachineLevel> Levers;

    static constexpr double kRunSeconds = 3600.0;
    static constexpr double kDebugRunSeconds = 10.0;

    void Upgrade();
    void collect();
    // A worker was just put into one of the slots (the id is not needed).
    void add(int idWorker);
    int getLevel() const { return level_; }
    void setupBtnUpgrade();
    void UpdateWorker2();
    void ResetMachine();
    void UpdateTime(engine::GameObject* obj, const EventParam& param, const EventParam& param2);

    // Seconds left of the running production (below 0: finished), and the stored end
    // moment as text ("null" when idle).
    double travelTimeSecond() const { return travelTime_Second_; }
    const std::string& timeTarget() const { return timetarget_; }
    engine::GameObject* product() const;

    // The countdown text: hours and minutes from an hour up ("1h 2m"), else minutes and
    // seconds ("12m 5s"), from the components of the time span.
    static std::string timeLeftText(double seconds);
    // The present moment: the catalogue's internet clock (the zero date-time without one).
    static engine::DateTime now();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void update() override;

    static void describe(engine::TypeBuilder<MachineFactory>& t);

private:
    void loadTimeTarget();
    double secondsUntil(const std::string& endText) const;
    void finish();
    void setShown(engine::ObjectHandle object, bool shown) const;
    bool shown(engine::ObjectHandle object) const;
    void setBoxes(bool play) const;

    engine::ObjectHandle ValiProduct_{};
    int level_ = 0;
    double travelTime_Second_ = -1.0;
    std::string timetarget_ = "null";
    int time_ = 0;  // the next whole second of scene time for the countdown
};

}  // namespace game
