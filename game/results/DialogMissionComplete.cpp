/*
 * Stages the end of a mission: medals drop into a panel one after another, then the button slides
 * up from below the screen. Enabling empties the texts and hides the button; setup then starts the
 * timed routine, so the dialog must be active by that time. staging_ holds the running routine,
 * and a new setup replaces it. Next and Back hand over to the level manager and destroy the
 * dialog.
 */
#include "game/results/DialogMissionComplete.h"

#include <algorithm>
#include <string>

#include "engine/assets/Instantiator.h"
#include "engine/assets/TemplateDef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/level/LevelManager.h"
#include "game/results/LevelManagerAccess.h"

namespace game {

void DialogMissionComplete::onEnable() {
    for (engine::UiText* text : {txtHeadShot.get(), txtMoneyHeadShot.get()})
        if (text) text->setText("");
    button_.bind(buttonNext);
    button_.hideInPlace();
    if (engine::GameObject* panel = runtime().get(HeadShotBonusPanel)) panel->setActive(false);
}

void DialogMissionComplete::setup(int count) {
    if (count < 0 || count > kMaxMedals) {
        engine::Log::line("mission complete: " + std::to_string(count) + " medals asked, showing " +
                          std::to_string(std::clamp(count, 0, kMaxMedals)));
        // Out-of-range counts are pulled to the nearest limit: -1 becomes 0, and anything above
        // kMaxMedals becomes kMaxMedals.
        count = std::clamp(count, 0, kMaxMedals);
    }
    // Without this, a second setup would add its medals among those of the first.
    if (!staging_.isNull()) stopRoutine(staging_);
    staging_ = {};
    if (!isActiveAndEnabled()) return;
    staging_ = startRoutine(staging(count));
}

engine::Routine DialogMissionComplete::staging(int count) {
    co_await engine::WaitSeconds{kFirstWait};
    // For a count of 2, medals come after kFirstWait and one kMedalWait later, and the button one
    // more kMedalWait after that. A count of 0 skips straight to the button.
    for (int i = 0; i < count; ++i) {
        addMedal();
        co_await engine::WaitSeconds{kMedalWait};
    }
    bringInButton();
}

void DialogMissionComplete::addMedal() {
    engine::GameObject* panel = runtime().get(medalpanel);
    // Only this medal is skipped; the routine carries on, so the button still arrives.
    if (!panel || !medalIMGPrelad.valid()) {
        engine::Log::line("mission complete: no medal template or panel");
        return;
    }
    engine::GameObject* medal = engine::Instantiator::instantiate(runtime(), *medalIMGPrelad.def, panel);
    if (!medal) return;
    // Read from the new medal before its tween starts, so the drop begins at a multiple of the
    // template's own size.
    const engine::Vec3 scale = medal->transform().localScale();
    engine::ObjectTweens(*medal)
        .scaleFrom(scale * kMedalScale, kMedalSeconds)
        .setEase(engine::Ease::OutCirc)
        .setUnscaled(true);
}

void DialogMissionComplete::bringInButton() {
    engine::GameObject* button = runtime().get(buttonNext);
    if (!button) return;
    button_.bind(buttonNext);
    // Fallback when there is no rect or canvas: the slide then starts at the button's own height.
    float startY = button_.placeWorldY();
    if (auto* rect = button->getComponent<engine::UiRect>())
        if (engine::Canvas* canvas = rect->canvas())
            startY = canvas->worldRect().min.y - kButtonBelowScreen * canvas->worldPerUnit();
    button_.slideFromWorldY(startY, kButtonSeconds, engine::Ease::OutExpo);
}

void DialogMissionComplete::Next() {
    LevelManager* levels = LevelManagerAccess::bySceneName(runtime());
    // Without a level manager the dialog stays open, as nothing else would take over once it was
    // destroyed.
    if (!levels) return;
    levels->Back();
    runtime().destroy(gameObject());
}

void DialogMissionComplete::Back() {
    LevelManager* levels = LevelManagerAccess::bySceneName(runtime());
    if (!levels) return;
    // Here the manager goes on through NextFormMissonCompelete, while Next is the method that
    // calls the manager's Back.
    levels->NextFormMissonCompelete();
    runtime().destroy(gameObject());
}

void DialogMissionComplete::describe(engine::TypeBuilder<DialogMissionComplete>& t) {
    using D = DialogMissionComplete;
    t.field("medalpanel", &D::medalpanel)
        .field("medalIMGPrelad", &D::medalIMGPrelad)
        .field("HeadShotBonusPanel", &D::HeadShotBonusPanel)
        .field("buttonNext", &D::buttonNext)
        .field("txtHeadShot", &D::txtHeadShot)
        .field("txtMoneyHeadShot", &D::txtMoneyHeadShot)
        .field("txtHostage", &D::txtHostage)
        .field("HostagePanel", &D::HostagePanel);
    t.op("setup", &D::setup).op("Next", &D::Next).op("Back", &D::Back);
}

}  // namespace game
