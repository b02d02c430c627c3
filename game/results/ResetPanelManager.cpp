/*
 * Slides one panel between its hidden and shown world heights. Show activates the panel before
 * moving it, while Hide deactivates it after the move back. Both finish the slide held in
 * DialogResetTween before starting another, so two moves do not compete for the panel.
 */
#include "game/results/ResetPanelManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Funstions.h"
#include "game/level/LevelManager.h"
#include "game/results/LevelManagerAccess.h"

namespace game {

void ResetPanelManager::onCreate() {
    // Must run before the first Show, while the panel still sits at its hidden place; Hide returns
    // to this height.
    if (engine::GameObject* panel = runtime().get(dialogReset)) Y = panel->transform().position().y;
}

bool ResetPanelManager::isShowing() const {
    engine::GameObject* panel = runtime().get(dialogReset);
    return panel && panel->activeSelf();
}

void ResetPanelManager::completeRunningSlide() {
    if (auto* tweens = engine::TweenManager::find(runtime()))
        if (engine::Tween* t = tweens->get(DialogResetTween)) t->complete();
    DialogResetTween = {};
}

void ResetPanelManager::Show(float delaySeconds) {
    // Finished before activeSelf is read, so the check does not fall in the middle of a Hide, when
    // the panel is still active.
    completeRunningSlide();
    engine::GameObject* panel = runtime().get(dialogReset);
    if (panel && !panel->activeSelf()) {
        // Active from here, so isShowing is true during the delay too.
        panel->setActive(true);
        float to = Y;
        if (engine::GameObject* mark = runtime().get(target)) to = mark->transform().position().y;
        DialogResetTween = engine::ObjectTweens(*panel)
                               .moveY(to, kSlideSeconds)
                               .setEase(engine::Ease::OutExpo)
                               .setDelay(delaySeconds)
                               .handle();
    }
    if (engine::GameObject* skip = runtime().get(btnSkip)) {
        // Sky Defend runs with a casual map current, but a skip there would pay for nothing
        // and end on the end-of-levels dialog: its panel never offers one.
        const LevelManager* levels = LevelManagerAccess::find(runtime());
        // With no level manager found, sky is false and the map type alone decides.
        const bool sky = levels && levels->levelname == "sky";
        skip->setActive(!sky && Funstions::getMapType() == static_cast<int>(EnumState::MapType::CALSUAL));
    }
}

void ResetPanelManager::Hide() {
    completeRunningSlide();
    engine::GameObject* panel = runtime().get(dialogReset);
    if (!panel || !panel->activeSelf()) return;
    // The callback captures a handle and the runtime, not this, and looks the panel up again
    // because it may be gone when the slide ends.
    engine::ObjectHandle panelHandle = dialogReset;
    engine::Runtime* rt = &runtime();
    DialogResetTween = engine::ObjectTweens(*panel)
                           .moveY(Y, kSlideSeconds)
                           .setEase(engine::Ease::OutExpo)
                           .onComplete([rt, panelHandle] {
                               if (engine::GameObject* p = rt->get(panelHandle)) p->setActive(false);
                           })
                           .handle();
}

void ResetPanelManager::describe(engine::TypeBuilder<ResetPanelManager>& t) {
    using R = ResetPanelManager;
    t.field("dialogReset", &R::dialogReset).field("btnSkip", &R::btnSkip).field("target", &R::target);
    t.op("Hide", &R::Hide);
}

}  // namespace game
