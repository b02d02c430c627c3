#pragma once
#include "engine/assets/TemplateRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/results/SlideIn.h"

namespace engine {
class UiText;
}

namespace game {

// Closes a whole mission: one medal per level pops in, half a second apart, then the
// button rises from below the screen. Created under "UICanvas" by the level manager,
// which calls setup with the mission's level count.
//
// The buttons' names are the other way round from what they do, and templates wire them
// by these names: Next() leaves to the menu, Back() goes on with the next map.
class DialogMissionComplete : public engine::Component {
public:
    engine::ObjectHandle medalpanel{};  // parent of the medals
    engine::TemplateRef medalIMGPrelad;
    engine::ObjectHandle HeadShotBonusPanel{};
    engine::ObjectHandle buttonNext{};
    engine::Ref<engine::UiText> txtHeadShot;
    engine::Ref<engine::UiText> txtMoneyHeadShot;
    engine::Ref<engine::UiText> txtHostage;
    engine::ObjectHandle HostagePanel{};

    // Stops a staging under way and stages `count` medals anew.
    void setup(int count);
    void Next();
    void Back();

    static constexpr float kFirstWait = 0.5f;
    static constexpr float kMedalWait = 0.5f;
    static constexpr float kMedalScale = 3.5f;
    static constexpr float kMedalSeconds = 0.5f;
    static constexpr float kButtonSeconds = 2.f;
    // The button starts this many canvas units below the screen's bottom edge.
    static constexpr float kButtonBelowScreen = 50.f;
    static constexpr int kMaxMedals = 64;

    void onEnable() override;

    static void describe(engine::TypeBuilder<DialogMissionComplete>& t);

private:
    engine::Routine staging(int count);
    void addMedal();
    void bringInButton();

    engine::RoutineId staging_{};
    SlideIn button_;
};

}  // namespace game
