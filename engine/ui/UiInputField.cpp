/*
 * Holds the edited text and the single keyboard focus that all fields share. Typing and setText
 * both end in setTextInternal, which cleans the text, refreshes the display and then notifies, so
 * a listener sees the new state. Focus moves through focus and unfocus, which also switch SDL's
 * text input on and off. update only drives the caret.
 */
#include "engine/ui/UiInputField.h"

#include <SDL.h>

#include <cmath>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiText.h"

namespace engine {
namespace {

Ref<UiInputField>& focusRef() {
    static Ref<UiInputField> focused;
    return focused;
}

// In UTF-8 every byte of a character after its first has the form 10xxxxxx, so counting the other
// bytes counts characters.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The text without control characters (line feeds, tabs, escapes), cut after `limit`
// characters (0: no cut).
std::string cleaned(std::string_view in, size_t limit) {
    std::string out;
    size_t count = 0;
    for (size_t i = 0; i < in.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(in[i]);
        if (c < 0x20 || c == 0x7F) continue;
        if (!isContinuation(c)) {
            // Tested only where a character starts, so the last one kept is never split: with
            // limit 1, the bytes C3 A9 61 yield C3 A9.
            if (limit > 0 && count == limit) break;
            ++count;
        }
        out.push_back(static_cast<char>(c));
    }
    return out;
}

}  // namespace

size_t UiInputField::characterCount(std::string_view utf8) {
    size_t n = 0;
    for (char c : utf8)
        if (!isContinuation(static_cast<unsigned char>(c))) ++n;
    return n;
}

// A field that still holds the reference but is no longer active does not count as focused.
UiInputField* UiInputField::focusedField() {
    UiInputField* f = focusRef().get();
    return f && f->isActiveAndEnabled() ? f : nullptr;
}

bool UiInputField::isFocused() const { return focusedField() == this; }

void UiInputField::focus() {
    if (!interactable || !isActiveAndEnabled() || isFocused()) return;
    // The old field goes first: its unfocus stops SDL text input, which would otherwise undo the
    // start below, and its onEndEdit runs before this field has the focus.
    if (UiInputField* other = focusedField()) other->unfocus();
    focusRef().reset(this);
    blinkClock_ = 0.f;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
    show();
}

void UiInputField::unfocus() {
    // Compares the reference itself, as isFocused() is false for an inactive field, and onDisable
    // must still be able to release the focus.
    if (focusRef().get() != this) return;
    // Cleared before onEndEdit runs, so a listener finds the field unfocused and a nested unfocus
    // does nothing.
    focusRef().reset();
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    show();
    onEndEdit.invoke();
}

void UiInputField::setText(std::string text) { setTextInternal(std::move(text), true); }

void UiInputField::setTextWithoutNotify(std::string text) { setTextInternal(std::move(text), false); }

void UiInputField::setTextInternal(std::string text, bool notify) {
    std::string next = cleaned(text, characterLimit > 0 ? static_cast<size_t>(characterLimit) : 0);
    // Compared after cleaning, so input that differs only in dropped characters triggers no event.
    if (next == text_) return;
    text_ = std::move(next);
    show();
    if (notify) onValueChanged.invoke();
}

bool UiInputField::insertText(std::string_view utf8) {
    if (!isFocused()) return false;
    size_t room = 0;
    if (characterLimit > 0) {
        size_t have = characterCount(text_);
        // A full field must return here, because a room of 0 would tell cleaned not to cut at all.
        if (have >= static_cast<size_t>(characterLimit)) return false;
        room = static_cast<size_t>(characterLimit) - have;
    }
    std::string add = cleaned(utf8, room);
    if (add.empty()) return false;
    setText(text_ + add);
    blinkClock_ = 0.f;
    return true;
}

bool UiInputField::backspace() {
    if (!isFocused() || text_.empty()) return false;
    // Edits a copy so that setText sees a difference and notifies. Continuation bytes go first and
    // then the lead byte, which removes one whole character.
    std::string next = text_;
    while (!next.empty() && isContinuation(static_cast<unsigned char>(next.back()))) next.pop_back();
    if (!next.empty()) next.pop_back();
    setText(std::move(next));
    blinkClock_ = 0.f;
    return true;
}

void UiInputField::onPointerClick(const UiPointerEvent&) { focus(); }

void UiInputField::onStart() { show(); }

void UiInputField::onDisable() {
    unfocus();
    if (UiText* t = textComponent.get()) t->setCaretVisible(false);
}

void UiInputField::update() {
    UiText* t = textComponent.get();
    if (!t) return;
    if (!isFocused()) {
        t->setCaretVisible(false);
        return;
    }
    blinkClock_ += runtime().time().unscaledDeltaTime;
    const float period = caretBlinkRate > 0.f ? 1.f / caretBlinkRate : 0.f;
    // The caret shows for the first half of each period: at 0.85 blinks per second, about 0.59 s
    // of 1.18 s. Typing resets the clock and so shows it at once; a rate of 0 or less keeps it on.
    const bool on = period <= 0.f || std::fmod(blinkClock_, period) < period * 0.5f;
    t->setCaretVisible(on);
}

void UiInputField::show() {
    if (UiText* t = textComponent.get()) {
        t->setText(text_);
        t->setCaretVisible(isFocused());
    }
    // The object is switched only when its state has to change.
    if (UiText* p = placeholder.get())
        if (p->gameObject().activeSelf() != text_.empty()) p->gameObject().setActive(text_.empty());
}

// Text from a template goes in without notifying, so loading does not run onValueChanged.
void UiInputField::describe(TypeBuilder<UiInputField>& t) {
    t.field("textComponent", &UiInputField::textComponent)
        .field("placeholder", &UiInputField::placeholder)
        .field("characterLimit", &UiInputField::characterLimit)
        .field("interactable", &UiInputField::interactable)
        .field("caretBlinkRate", &UiInputField::caretBlinkRate)
        .field("onValueChanged", &UiInputField::onValueChanged)
        .field("onEndEdit", &UiInputField::onEndEdit)
        .property("text", &UiInputField::setTextWithoutNotify);
    t.op("Focus", &UiInputField::focus).op("Unfocus", &UiInputField::unfocus);
}

}  // namespace engine
