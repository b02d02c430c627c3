#pragma once
#include <string>
#include <string_view>

#include "engine/assets/EventList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiPointerListener.h"

namespace engine {

template <typename T>
class TypeBuilder;
class UiText;

// A one-line text entry. A click on it gives it the focus (one field has it at a time);
// a press anywhere else, submit() or disabling it takes the focus away and runs
// onEndEdit. While focused it takes typed text: the window's SDL text events reach it
// through UiSystem::queueEvent, and code (or a test) may call insertText / backspace
// directly. Its text shows in textComponent with a blinking caret after it; the
// placeholder object shows while the text is empty. characterLimit counts characters
// (code points), not bytes, so a Vietnamese letter counts once; line feeds and other
// control characters are not taken.
class UiInputField : public Component, public UiPointerListener {
public:
    Ref<UiText> textComponent;
    Ref<UiText> placeholder;
    int characterLimit = 0;  // 0: no limit
    bool interactable = true;
    float caretBlinkRate = 0.85f;  // blinks per second (unscaled time)
    EventList onValueChanged;
    EventList onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit); onValueChanged runs when it changed.
    void setText(std::string text);
    void setTextWithoutNotify(std::string text);

    void focus();
    void unfocus();
    bool isFocused() const;
    // The field that has the focus now (null when none).
    static UiInputField* focusedField();

    // Typing, taken only while focused: appends what fits; false when nothing was taken.
    bool insertText(std::string_view utf8);
    bool backspace();
    // Ends the edit (Return).
    void submit() { unfocus(); }

    // Characters (code points) in a UTF-8 text.
    static size_t characterCount(std::string_view utf8);

    void onPointerClick(const UiPointerEvent& e) override;
    void onStart() override;
    void onDisable() override;
    void update() override;

    static void describe(TypeBuilder<UiInputField>& t);

private:
    void show();
    void setTextInternal(std::string text, bool notify);

    std::string text_;
    float blinkClock_ = 0.f;
};

}  // namespace engine
