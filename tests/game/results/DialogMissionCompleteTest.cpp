/*
 * Tests the staging of the mission result dialog: medals added one by one to a panel, then a
 * button block that rises into place. SetUp opens the dialog from its template and resolves its
 * two handles to the raw pointers the tests share. A test calls setup(n), advances frames and
 * reads the medal count and the button's state. The last tests click the buttons and follow
 * levels->levelname and whether the dialog is gone.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "game/results/DialogMissionComplete.h"
#include "tests/game/results/ResultsFixture.h"

using namespace game;

namespace {

class DialogMissionCompleteTest : public resultstest::ResultsScene {
protected:
    void SetUp() override {
        ResultsScene::SetUp();
        dialog = openWith<DialogMissionComplete>("Ovenbird/DialogMissionComplete");
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests can
        // use dialog, medals and button without checking them again.
        ASSERT_TRUE(dialog);
        medals = runtime.get(dialog->medalpanel);
        button = runtime.get(dialog->buttonNext);
        ASSERT_TRUE(medals && button);
    }
    size_t medalCount() const { return medals->childCount(); }
    // Returns null both when no object has that name and when the object has no UiButton, so
    // callers assert before they click.
    engine::UiButton* wired(const char* name) {
        engine::GameObject* o = button->find(name);
        return o ? o->getComponent<engine::UiButton>() : nullptr;
    }
    DialogMissionComplete* dialog = nullptr;
    engine::GameObject* medals = nullptr;
    engine::GameObject* button = nullptr;
};

// A mission of five: the medals come at 0.5, 1.0 ... 2.5 s, the button starts rising at 3 s.
TEST_F(DialogMissionCompleteTest, MedalsComeHalfASecondApartThenTheButtonRises) {
    EXPECT_FALSE(button->activeSelf());
    // Read before setup() moves the block; this is the height it must be back at after rising.
    const float place = anchoredY(*button);
    const double start = runtime.time().time;
    dialog->setup(5);
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        // Aims at an absolute frame, 30 * k, so the two extra frames of each pass do not add up.
        // From frameCount 32, k = 2 asks for 60 - 32 = 28 frames.
        frames(30 * k - 1 - static_cast<int>(runtime.time().frameCount - 1));
        EXPECT_EQ(medalCount(), size_t(k - 1));
        frames(2);
        ASSERT_EQ(medalCount(), size_t(k));
        // Popping in from 3.5 times its size.
        EXPECT_GT(medals->child(size_t(k - 1))->transform().localScale().x, 2.f);
    }
    while (!button->activeSelf() && runtime.time().frameCount < 400) frames(1);
    // Allows one and a half frames of 1/60 s either way, since the loop above sees the button only
    // at whole frames.
    EXPECT_NEAR(runtime.time().time - start, 3.0, 1.5 / 60);
    // Rising from under the screen's bottom edge.
    engine::Canvas* screen = canvas->getComponent<engine::Canvas>();
    EXPECT_LT(button->getComponent<engine::UiRect>()->worldPosition().y, screen->worldRect().min.y);
    seconds(2.f);
    EXPECT_NEAR(anchoredY(*button), place, 0.01f);
    EXPECT_FLOAT_EQ(medals->child(4)->transform().localScale().x, 1.f);
}

TEST_F(DialogMissionCompleteTest, SetupAgainReplacesTheRunningStaging) {
    dialog->setup(3);
    seconds(1.05f);
    EXPECT_EQ(medalCount(), 2u);
    dialog->setup(2);
    seconds(4.f);
    // Two medals of the first run stay and two new ones join them. The third medal of the first
    // setup never comes, or there would be 5.
    EXPECT_EQ(medalCount(), 4u);
    EXPECT_TRUE(button->activeSelf());
}

// Next leaves to the menu, Back goes on with the next level: the names are the other way round.
TEST_F(DialogMissionCompleteTest, ItsButtonsLeaveOrGoOn) {
    ASSERT_TRUE(wired("BtnHome") && wired("BtnContinue"));
    playCasual("c_1");
    dialog->setup(1);
    seconds(4.f);
    wired("BtnContinue")->click();  // Back(): the next level
    EXPECT_EQ(levels->levelname, "c_2");
    frames(1);
    EXPECT_TRUE(runtime.findObjectsOfType<DialogMissionComplete>(true).empty());

    // The first dialog has closed, so dialog and button must point into a new one before wired()
    // is used again. medals is not refreshed, so medalCount() must not be called from here on.
    dialog = openWith<DialogMissionComplete>("Ovenbird/DialogMissionComplete");
    button = runtime.get(dialog->buttonNext);
    dialog->setup(1);
    seconds(4.f);
    wired("BtnHome")->click();  // Next(): the menu
    EXPECT_EQ(levels->levelname, "-1");
    frames(1);
    EXPECT_TRUE(runtime.findObjectsOfType<DialogMissionComplete>(true).empty());
}

TEST_F(DialogMissionCompleteTest, WithoutTheSceneObjectLevelManagerNothingHappens) {
    // Both handlers look the manager up by this name, so renaming the object is enough to make
    // them do nothing, although levels still exists.
    runtime.find("LevelManager")->setName("Levels");
    levels->levelname = "c_1";
    dialog->Next();
    dialog->Back();
    // A close would take effect by the end of this frame, so the count below really shows that the
    // dialog stayed.
    frames(1);
    EXPECT_EQ(levels->levelname, "c_1");
    EXPECT_EQ(runtime.findObjectsOfType<DialogMissionComplete>(true).size(), 1u);
}

}  // namespace
