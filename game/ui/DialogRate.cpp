/*
 * Turns a star rating into a store visit, a feedback form or a plain close. onStart raises
 * Sevice::isDialogRateShow, which ExitApp reads to keep its quit question away. A star press only
 * stores the number and redraws; RateIt later decides by that number. The closing paths call
 * leave, which lowers the shared flag, and then close, which blocks further presses and tells the
 * listener, at once if the dialog is being destroyed or after the delay if it is kept.
 */
#include "game/ui/DialogRate.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiInputField.h"
#include "engine/ui/UiText.h"
#include "game/characters/Sevice.h"
#include "game/core/StoredKeys.h"
#include "game/ui/DialogConfirm.h"
#include "game/ui/Toast.h"

namespace game {
namespace {
// This app's own page on its store, in the store's native form.
std::string ownStorePage() { return Sevice::GetAppLink(std::nullopt, true); }
}  // namespace

void DialogRate::ShowDialogRating(std::shared_ptr<DialogConfirmListener> rl) {
    // Any stored value other than 0 counts as rated, and the listener is then dropped without a
    // call.
    if (StoredKeys::rated().get() != 0) return;
    open(std::move(rl));
}

DialogRate* DialogRate::open(std::shared_ptr<DialogConfirmListener> rl) {
    engine::GameObject* dialog = DialogConfirm::openUnderCanvas(kTemplate);
    // Null also when the object has no DialogRate, in which case the listener is never attached.
    DialogRate* rate = dialog ? dialog->getComponent<DialogRate>() : nullptr;
    if (rate) rate->setListener(std::move(rl));
    return rate;
}

void DialogRate::onStart() {
    playClip(anim_Show);
    // Remembers that this dialog raised the shared flag, so onDestroy knows whether to lower it.
    showing_ = true;
    Sevice::isDialogRateShow = true;
}

void DialogRate::onRatePress(int number) {
    if (closing_) return;
    starNumber = number;
    engine::Ref<engine::UiImage>* stars[] = {&star1, &star2, &star3, &star4, &star5};
    // All stars are cleared first, so going from five down to two leaves no old star lit.
    for (auto* star : stars)
        if (auto* image = star->get()) image->setSprite(star_Unselect);
    // For 3, indexes 0 to 2 light up; the cap at 5 keeps a larger number inside the array, and
    // zero or less lights none.
    for (int i = 0; i < std::min(number, 5); ++i)
        if (auto* image = stars[i]->get()) image->setSprite(star_Selected);
    // This also replaces kSendCaption, so after a new star choice below four the next RateIt shows
    // the form again instead of sending.
    if (auto* caption = tvwRate.get()) caption->setText(number >= 4 ? kRateCaption : kFeedbackCaption);
    if (engine::GameObject* second = runtime().get(btnClose2); second && !second->activeSelf())
        second->setActive(true);
}

void DialogRate::RateIt() {
    if (closing_) return;
    // starNumber defaults to 5, so pressing the button without choosing a star leads to the store
    // unless the template sets a lower number.
    if (starNumber < 4) {
        auto* caption = tvwRate.get();
        // The caption doubles as the step marker. With 2 stars, the first press swaps the panels
        // and sets kSendCaption; the second finds that caption and sends.
        if (caption && caption->text() == kSendCaption) {
            sendFeedback();
            return;
        }
        if (engine::GameObject* rate = runtime().get(panelRate)) rate->setActive(false);
        if (engine::GameObject* feedback = runtime().get(panelFeedback)) feedback->setActive(true);
        if (caption) caption->setText(kSendCaption);
        return;
    }
    // An empty link is not opened, but the player still counts as having rated.
    std::string link = ownStorePage();
    if (!link.empty()) engine::UrlOpener::open(link);
    StoredKeys::rated().set(1);
    leave();
    close();
}

void DialogRate::sendFeedback() {
    // The text gathered is not sent anywhere: the player is thanked, and "Rated" stays
    // 0 so the dialog may be offered again.
    runtime().setTimeScale(1.f);
    playClip(anim_Hide);
    Toast::show("Thank you for feedback!", 2.f);
    leave();
    close();
}

// "Rated" is not written, so ShowDialogRating can offer the dialog again.
void DialogRate::NoRateIt() {
    if (closing_) return;
    runtime().setTimeScale(1.f);
    playClip(anim_Hide);
    leave();
    close();
}

void DialogRate::addTextToFeedback(const std::string& str) {
    // With "Slow" in the field, adding "Ads" gives "Slow - Ads".
    if (auto* field = editText.get()) field->setText(field->text() + " - " + str);
}

void DialogRate::leave() {
    showing_ = false;
    Sevice::isDialogRateShow = false;
}

void DialogRate::close() {
    // Set before the listener runs, so a press it triggers cannot close the dialog twice.
    closing_ = true;
    if (canDestroy) {
        runtime().destroy(gameObject(), kCloseSeconds);
        // The local copy keeps the listener alive during the call even if readyListener is
        // replaced.
        if (auto listener = readyListener) listener->OnNo();
        return;
    }
    runtime().setTimeScale(1.f);
    startRoutine(closeKept());
}

engine::Routine DialogRate::closeKept() {
    // Real time gives the hide clip its half second whatever the time scale is.
    co_await engine::WaitUnscaledSeconds{kCloseSeconds};
    if (auto listener = readyListener) listener->OnNo();
    // Cleared only after the listener returns, so presses made during its call are still ignored.
    closing_ = false;
    gameObject().setActive(false);
}

void DialogRate::playClip(const std::string& name) {
    // Without an AnimationPlayer the dialog simply appears and leaves with no clip.
    if (auto* player = gameObject().getComponent<engine::AnimationPlayer>()) player->play(name);
}

void DialogRate::onDestroy() {
    BackKeyListener::onDestroy();
    // Gone without closing (a scene switch): the quit question must not stay blocked.
    if (showing_) leave();
}

void DialogRate::describe(engine::TypeBuilder<DialogRate>& t) {
    using D = DialogRate;
    t.field("canDestroy", &D::canDestroy)
        .field("ios_AppID", &D::ios_AppID)
        .field("anim_Show", &D::anim_Show)
        .field("anim_Hide", &D::anim_Hide)
        .field("star1", &D::star1)
        .field("star2", &D::star2)
        .field("star3", &D::star3)
        .field("star4", &D::star4)
        .field("star5", &D::star5)
        .field("star_Unselect", &D::star_Unselect)
        .field("star_Selected", &D::star_Selected)
        .field("panelRate", &D::panelRate)
        .field("panelFeedback", &D::panelFeedback)
        .field("btnClose2", &D::btnClose2)
        .field("tvwRate", &D::tvwRate)
        .field("editText", &D::editText)
        .field("starNumber", &D::starNumber);
    t.op("onRatePress", &D::onRatePress)
        .op("RateIt", &D::RateIt)
        .op("NoRateIt", &D::NoRateIt)
        .op("addTextToFeedback", &D::addTextToFeedback);
}

}  // namespace game
