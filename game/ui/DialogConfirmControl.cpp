/*
 * Carries a dialog from entrance to exit around a single answer. onStart raises the shared dialog
 * flag, plays the entrance and may schedule a pause. Yes, no and the back key all meet in answer,
 * which drops the scheduled pause, runs the callback and then the listener, fades out, and either
 * destroys the object or keeps it and restores the time scale later. Both effects use unscaled
 * time because the pause sets the time scale to zero.
 */
#include "game/ui/DialogConfirmControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ui/CommonLib_ToastandDialog.h"

namespace game {

// Null becomes an empty string, so the template's title is cleared, unlike the button captions,
// where null changes nothing.
void DialogConfirmControl::setTitle(const std::optional<std::string>& str) {
    if (auto* t = title.get()) t->setText(str.value_or(""));
}

void DialogConfirmControl::setText(const std::optional<std::string>& str) {
    if (auto* t = mess.get()) t->setText(str.value_or(""));
}

void DialogConfirmControl::setBtn1Name(const std::optional<std::string>& str) {
    if (str)
        if (auto* t = btn1Text.get()) t->setText(*str);
}

void DialogConfirmControl::setBtn2Name(const std::optional<std::string>& str) {
    if (str)
        if (auto* t = btn2Text.get()) t->setText(*str);
}

void DialogConfirmControl::setBtn1Image(const std::optional<engine::SpriteRef>& img) {
    if (img)
        if (auto* i = btn1img.get()) i->setSprite(*img);
}

void DialogConfirmControl::setVisiableButtonClose(bool isShow) {
    // Switches the button's whole object, not just its click handling.
    if (auto* c = close.get()) c->gameObject().setActive(isShow);
}

void DialogConfirmControl::setAction(std::function<void()> yes, std::function<void()> no) {
    callbackYes = std::move(yes);
    callbackNo = std::move(no);
}

void DialogConfirmControl::onStart() {
    CommonLib_ToastandDialog::isShowingDialogConfirm = true;
    ShowEffect();
    // The pause lands 0.2 s in, and the id is kept so that an early answer can stop the routine.
    if (PauseOnStart) pendingPause_ = startRoutine(runDelayTimeScale(kPauseDelay, 0.f));
}

void DialogConfirmControl::Show() {
    CommonLib_ToastandDialog::isShowingDialogConfirm = true;
    // Without this reset a kept dialog would ignore every answer after its first.
    answered_ = false;
    gameObject().setActive(true);
    ShowEffect();
}

void DialogConfirmControl::ShowEffect() {
    engine::ObjectTweens(gameObject()).scaleFrom({1.5f, 1.5f, 1.5f}, kEffectSeconds).setUnscaled();
    // A dialog without a CanvasGroup still scales in but does not fade.
    if (auto* group = gameObject().getComponent<engine::CanvasGroup>())
        group->fadeFrom(0.f, kEffectSeconds).setUnscaled();
}

void DialogConfirmControl::HideEffect() {
    if (auto* group = gameObject().getComponent<engine::CanvasGroup>())
        group->fadeTo(0.f, kEffectSeconds).setUnscaled();
}

engine::Routine DialogConfirmControl::runDelayTimeScale(float timeDelay, float time) {
    co_await engine::WaitSeconds{timeDelay};
    runtime().setTimeScale(time);
}

void DialogConfirmControl::onConfirmPostYes() { answer(true); }
void DialogConfirmControl::onConfirmPostNo() { answer(false); }

void DialogConfirmControl::answer(bool yes) {
    // One answer per showing: a second press while fading out must not pay twice.
    if (answered_) return;
    // Set before the callbacks run, so one that answers this dialog again returns at once.
    answered_ = true;
    // An answer before the pause took effect cancels it: the game never stays paused.
    if (!pendingPause_.isNull()) {
        stopRoutine(pendingPause_);
        pendingPause_ = {};
    }
    // Copies: a callback or listener may open another dialog or change the scene.
    auto callback = yes ? callbackYes : callbackNo;
    auto listener = readyListener;
    if (callback) callback();
    if (listener) {
        if (yes) listener->onOk();
        else listener->OnNo();
    }
    // The callback or listener may have ended the runtime or destroyed this dialog, so this check
    // must precede any further use of the object.
    if (!engine::Runtime::hasCurrent() || isDestroyed()) return;
    HideEffect();
    if (destroyOnDimiss) {
        runtime().setTimeScale(1.f);
        // Both delays cover the 0.3 s fade; a yes leaves the object 0.2 s longer.
        runtime().destroy(gameObject(), yes ? 0.5f : 0.3f);
    } else {
        startRoutine(keptDialogResumes());
    }
}

engine::Routine DialogConfirmControl::keptDialogResumes() {
    // Real time: the game may be paused by this very dialog.
    co_await engine::WaitUnscaledSeconds{0.5f};
    runtime().setTimeScale(1.f);
}

bool DialogConfirmControl::onBackKey() {
    // A press during the fade changes nothing but is still taken, so it does not reach what lies
    // below.
    onConfirmPostNo();
    return true;
}

void DialogConfirmControl::onDisable() {
    BackKeyListener::onDisable();
    // Releases whatever the callbacks captured. The listener stays, but a dialog that was
    // deactivated needs setAction again before its callbacks can run.
    callbackYes = nullptr;
    callbackNo = nullptr;
}

void DialogConfirmControl::onDestroy() { CommonLib_ToastandDialog::isShowingDialogConfirm = false; }

void DialogConfirmControl::describe(engine::TypeBuilder<DialogConfirmControl>& t) {
    using D = DialogConfirmControl;
    // The callbacks and the listener are not registered here; code sets them through setAction and
    // setListener.
    t.field("PauseOnStart", &D::PauseOnStart)
        .field("title", &D::title)
        .field("mess", &D::mess)
        .field("btn1Text", &D::btn1Text)
        .field("btn1img", &D::btn1img)
        .field("btn2Text", &D::btn2Text)
        .field("close", &D::close)
        .field("destroyOnDimiss", &D::destroyOnDimiss);
    t.op("onConfirmPostYes", &D::onConfirmPostYes).op("onConfirmPostNo", &D::onConfirmPostNo).op("Show", &D::Show);
}

}  // namespace game
