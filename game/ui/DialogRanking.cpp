/*
 * Opens the ranking panel, animates it in whenever it is enabled and closes it once per showing.
 * CloseClick, which the back key also uses, fades the panel out and then destroys it or switches
 * it off for reuse, depending on canDestroy.
 */
#include "game/ui/DialogRanking.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/DialogConfirm.h"

namespace game {

void DialogRanking::ShowDialog() { DialogConfirm::openUnderCanvas(kTemplate); }

void DialogRanking::onEnable() {
    BackKeyListener::onEnable();
    // Unscaled, as the confirm dialogs: it plays while a dialog has paused the game.
    engine::ObjectTweens(gameObject()).scaleFrom({1.5f, 1.5f, 1.5f}, kEffectSeconds).setUnscaled();
    if (auto* group = gameObject().getComponent<engine::CanvasGroup>()) group->fadeFrom(0.f, kEffectSeconds).setUnscaled();
}

void DialogRanking::CloseClick() {
    if (closing_) return;
    // Further presses during the fade must not schedule a second removal.
    closing_ = true;
    if (auto* group = gameObject().getComponent<engine::CanvasGroup>()) group->fadeTo(0.f, kEffectSeconds).setUnscaled();
    if (canDestroy) runtime().destroy(gameObject(), kEffectSeconds);
    else startRoutine(deactivateLater());
}

engine::Routine DialogRanking::deactivateLater() {
    // Outlasts the 0.3 s fade, and real time lets it finish while the game is paused.
    co_await engine::WaitUnscaledSeconds{0.5f};
    // Lets a kept panel be closed again the next time it shows.
    closing_ = false;
    gameObject().setActive(false);
}

bool DialogRanking::onBackKey() {
    CloseClick();
    return true;
}

void DialogRanking::describe(engine::TypeBuilder<DialogRanking>& t) {
    using D = DialogRanking;
    t.field("canDestroy", &D::canDestroy);
    t.op("CloseClick", &D::CloseClick).op("showTopPlayer", &D::showTopPlayer).op("showAchievement", &D::showAchievement);
}

}  // namespace game
