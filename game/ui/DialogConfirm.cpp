/*
 * The calls that carry a title and text share one path: record the message, instantiate a template
 * through open, then hand the returned control its answer handler, texts and buttons. This
 * configuration runs right after instantiation, ahead of the control's onStart. When the canvas,
 * the template or the control is missing, the call ends after recording, and the answer handler is
 * dropped without being called.
 */
#include "game/ui/DialogConfirm.h"

#include "engine/assets/Instantiator.h"
#include "engine/assets/TemplateDef.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/ui/DialogConfirmControl.h"
#include "game/ui/ShownMessages.h"

namespace game {

engine::GameObject* DialogConfirm::openUnderCanvas(const std::string& templatePath) {
    // With no current runtime this returns null before anything is logged.
    if (!engine::Runtime::hasCurrent()) return nullptr;
    engine::Runtime& rt = engine::Runtime::current();
    engine::GameObject* canvas = rt.find("UICanvas");
    engine::TemplateLibrary* library = engine::TemplateLibrary::current();
    // An absent library counts as a missing template.
    auto def = library ? library->load(templatePath) : nullptr;
    if (!canvas || !def) {
        // If both are missing, the line blames the canvas alone.
        engine::Log::line("cannot open " + templatePath + (canvas ? ": no such template" : ": no UICanvas"));
        return nullptr;
    }
    return engine::Instantiator::instantiate(rt, *def, canvas);
}

namespace {
// Title and message as one line, as the report lists what the player was told.
void record(const DialogConfirm::Text& title, const DialogConfirm::Text& text) {
    std::string t = title.value_or(""), m = text.value_or("");
    // "Exit" and "Sure?" give "Exit: Sure?"; if one of them is null or empty the other stands
    // alone without the colon.
    ShownMessages::alert(t.empty() ? m : m.empty() ? t : t + ": " + m);
}
}  // namespace

// Also null when the instantiated object has no DialogConfirmControl, so callers must check before
// configuring.
DialogConfirmControl* DialogConfirm::open(const std::string& templatePath) {
    engine::GameObject* dialog = openUnderCanvas(templatePath);
    return dialog ? dialog->getComponent<DialogConfirmControl>() : nullptr;
}

void DialogConfirm::show(const Text& title, const Text& text, bool isShowClose, Listener listen) {
    // The two null names keep the button captions that come with the template.
    show(title, text, std::nullopt, std::nullopt, isShowClose, std::move(listen));
}

void DialogConfirm::show(const Text& title, const Text& text, const Text& btn1Name, const Text& btn2Name,
                         bool isShowClose, Listener listen) {
    // Recorded before opening, so the message is reported even if no dialog can be shown.
    record(title, text);
    DialogConfirmControl* d = open("Ovenbird/DialogConfirm");
    if (!d) return;
    d->setListener(std::move(listen));
    d->setTitle(title);
    d->setText(text);
    d->setVisiableButtonClose(isShowClose);
    d->setBtn1Name(btn1Name);
    d->setBtn2Name(btn2Name);
}

void DialogConfirm::showDialogConfirm(const Text& title, const Text& text, bool isShowClose, Action yes) {
    record(title, text);
    DialogConfirmControl* d = open("Ovenbird/DialogConfirm");
    if (!d) return;
    // Only yes has a callback here; answering no just closes the dialog.
    d->setAction(std::move(yes), nullptr);
    d->setTitle(title);
    d->setText(text);
    d->setVisiableButtonClose(isShowClose);
}

void DialogConfirm::showBig(const Text& title, const Text& text, bool isShowClose, Listener listen) {
    record(title, text);
    DialogConfirmControl* d = open("Ovenbird/DialogConfirmBig");
    if (!d) return;
    d->setListener(std::move(listen));
    d->setTitle(title);
    d->setText(text);
    d->setVisiableButtonClose(isShowClose);
}

// The close button is not touched, so its visibility stays as the template has it.
void DialogConfirm::showAlert(const Text& title, const Text& text, const Text& btnText, Action yes) {
    record(title, text);
    DialogConfirmControl* d = open("Ovenbird/DialogAlert");
    if (!d) return;
    d->setAction(std::move(yes), nullptr);
    d->setTitle(title);
    d->setText(text);
    d->setBtn1Name(btnText);
}

// Nothing is recorded or configured: the template supplies the whole content.
void DialogConfirm::showAlertCoin() { open("Ovenbird/DialogAlertCoin"); }

void DialogConfirm::showUnlock(const Text& title, const Text& text, const Text& textBtn,
                               const std::optional<engine::SpriteRef>& img, Action yes) {
    record(title, text);
    DialogConfirmControl* d = open("Ovenbird/DialogUnlock");
    if (!d) return;
    d->setAction(std::move(yes), nullptr);
    d->setTitle(title);
    d->setText(text);
    d->setBtn1Name(textBtn);
    // A null img keeps the template's picture.
    d->setBtn1Image(img);
}

// These two bypass open, so their templates need no DialogConfirmControl.
void DialogConfirm::showRewand() { openUnderCanvas("Ovenbird/DialogRewand"); }
void DialogConfirm::showRewandTime() { openUnderCanvas("Ovenbird/DialogTime"); }

}  // namespace game
