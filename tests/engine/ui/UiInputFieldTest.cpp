/*
 * Feeds hand-made SDL text and key events to an input field and checks its text, focus, caret,
 * placeholder and notices. Events pass through the UI system's queue and are handled by the next
 * frame, while some steps call the field directly. The fixture counts value changes and finished
 * edits.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "engine/ui/UiInputField.h"
#include "tests/engine/ui/UiContent.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

SDL_Event typed(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event starts zeroed and the last byte is never written, so the text stays terminated;
    // longer input is cut.
    std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
    return e;
}

SDL_Event key(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    return e;
}

class UiInputFieldTest : public ::testing::Test {
protected:
    // Text and placeholder are children of the box, and the field is pointed at both before the
    // first frame. "Elsewhere" lies well below the box, giving a press somewhere to land outside
    // it.
    UiInputFieldTest() {
        GameObject& box = scene.element("Name", nullptr, {0, 200}, {400, 80});
        box.addComponent<UiImage>().color = Color::fromBytes(240, 240, 240);
        text = &scene.element("Text", &box, {0, 0}, {380, 80}).addComponent<UiText>();
        hint = &scene.element("Placeholder", &box, {0, 0}, {380, 80}).addComponent<UiText>();
        hint->setText("Your name");
        field = &box.addComponent<UiInputField>();
        field->textComponent.reset(text);
        field->placeholder.reset(hint);
        field->onValueChanged.addListener([this] { ++changes; });
        field->onEndEdit.addListener([this] { ++ends; });
        scene.image("Elsewhere", nullptr, {0, -300}, {200, 100});
        scene.frames(1);
    }
    // Queues one event and runs one frame, so its effect can be checked on return.
    void type(const SDL_Event& e) {
        scene.ui->queueEvent(e);
        scene.frames(1);
    }

    uitest::UiScene scene;
    UiText* text = nullptr;
    UiText* hint = nullptr;
    UiInputField* field = nullptr;
    int changes = 0;
    int ends = 0;
};

TEST_F(UiInputFieldTest, AClickFocusesTypingFillsItAndAPressElsewhereEndsTheEdit) {
    type(typed("ignored"));  // nothing focused yet
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(hint->gameObject().activeSelf());

    scene.clickAt(field->gameObject().getComponent<UiRect>()->worldCenter());
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(text->caretVisible());
    type(typed("Ng"));
    type(typed("\xe1\xbb\x8d"));  // ọ
    type(typed("c"));
    EXPECT_EQ(field->text(), "Ng\xe1\xbb\x8d" "c");
    EXPECT_EQ(text->text(), field->text());
    EXPECT_FALSE(hint->gameObject().activeSelf());
    type(key(SDLK_BACKSPACE));
    EXPECT_EQ(field->text(), "Ng\xe1\xbb\x8d");
    // "Ng", "ọ", "c" and the backspace make four; the text typed without focus added none.
    EXPECT_EQ(changes, 4);

    scene.clickAt(scene.rt.find("Elsewhere")->getComponent<UiRect>()->worldCenter());
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(text->caretVisible());
    EXPECT_EQ(ends, 1);
    type(typed("x"));
    EXPECT_EQ(field->text(), "Ng\xe1\xbb\x8d");
}

TEST_F(UiInputFieldTest, TheLimitCountsCharactersAndControlCharactersAreDropped) {
    field->characterLimit = 5;
    field->focus();
    struct Step {
        const char* in;
        const char* expected;
    };
    // "Thưởng" written with U+0309: the hook counts as a character of its own.
    const Step steps[] = {
        {"Th\xc6\xb0", "Th\xc6\xb0"},
        {"a\nb\tc", "Th\xc6\xb0" "ab"},
        {"zzz", "Th\xc6\xb0" "ab"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.in);
        field->insertText(s.in);
        EXPECT_EQ(field->text(), s.expected);
        EXPECT_LE(UiInputField::characterCount(field->text()), 5u);
    }
    field->setText("\xc6\xa1\xcc\x89");  // ơ + U+0309
    EXPECT_TRUE(field->backspace());
    EXPECT_EQ(field->text(), "\xc6\xa1");  // one code point at a time
    EXPECT_TRUE(field->backspace());
    // Two code points took two backspaces; on empty text it reports false.
    EXPECT_FALSE(field->backspace());

    type(key(SDLK_RETURN));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, 1);
    // Not interactable: a click does not focus it.
    field->interactable = false;
    scene.clickAt(field->gameObject().getComponent<UiRect>()->worldCenter());
    EXPECT_FALSE(field->isFocused());
}

}  // namespace
