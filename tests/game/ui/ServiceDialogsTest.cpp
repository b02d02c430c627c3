/*
 * Drives the quit, settings, rating and ranking dialogs, the leaderboard start-up and the touch
 * effects in a running runtime. A test opens a dialog or adds a component, advances frames so that
 * it starts, then clicks a button, presses back or calls a handler. It checks what was left
 * behind: stored keys, the mute state, the shown board, or whether an object still exists. The
 * stored keys, the leaderboard instance, the exit request and the once-per-run sign-in are reached
 * through static calls rather than through a test's own objects. One test runs no dialog and walks
 * the shipped JSON files instead.
 */
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/StoredKeys.h"
#include "game/menus/MainMenu.h"
#include "game/ui/DestroyAfter.h"
#include "game/ui/DialogConfirm.h"
#include "game/ui/DialogConfirmControl.h"
#include "game/ui/DialogRanking.h"
#include "game/ui/DialogRate.h"
#include "game/ui/DialogSetting.h"
#include "game/ui/ExitApp.h"
#include "game/ui/LeaderboardIds.h"
#include "game/ui/LeaderboardStartup.h"
#include "game/ui/PostScore.h"
#include "game/ui/TouchEffects.h"
#include "tests/game/ui/ServiceDialogsFixture.h"

using namespace game;

namespace {

class ServiceDialogsTest : public uitest::ServiceDialogsScene {
protected:
    // Runs one frame after opening, so the dialog's components have started before a test reads
    // them. The pointer is passed on unchecked, so callers assert it first.
    engine::GameObject* open(const std::string& path) {
        engine::GameObject* o = DialogConfirm::openUnderCanvas(path);
        frames(1);
        return o;
    }
    // The path is relative to root. The result is null when the child is missing or when it has no
    // button.
    engine::UiButton* button(engine::GameObject& root, const std::string& path) {
        engine::GameObject* o = root.find(path);
        return o ? o->getComponent<engine::UiButton>() : nullptr;
    }
};

TEST_F(ServiceDialogsTest, BackOnTheMenuAsksToQuitAndBackAgainOnlyCloses) {
    runtime.createObject("MenuPanel").addComponent<ExitApp>();
    frames(1);
    input->pressBack();
    frames(1);
    ASSERT_EQ(all<DialogConfirmControl>().size(), 1u);
    EXPECT_EQ(last<DialogConfirmControl>()->title->text(), "Exit Game");
    EXPECT_EQ(last<DialogConfirmControl>()->mess->text(), "Do you want to exit game ?");
    frames(2);
    input->pressBack();  // the question's own "no"
    frames(30);
    EXPECT_TRUE(all<DialogConfirmControl>().empty());
    // Answering with back must close the question without asking the application to quit.
    EXPECT_FALSE(engine::AppExit::requested());

    // Asking a second time shows that the closed question does not keep ExitApp from opening
    // another.
    input->pressBack();
    frames(2);
    ASSERT_TRUE(last<DialogConfirmControl>());
    last<DialogConfirmControl>()->onConfirmPostYes();
    EXPECT_TRUE(engine::AppExit::requested());
}

TEST_F(ServiceDialogsTest, TheSoundSwitchIsStoredAndSurvivesARestart) {
    engine::GameObject* dialog = open("Ovenbird/DialogSetting");
    ASSERT_TRUE(dialog);
    auto* setting = dialog->getComponent<DialogSetting>();
    EXPECT_EQ(setting->txtGameName->text(), engine::AppInfo::productName());
    EXPECT_EQ(setting->txtGameVersion->text(), "version: " + engine::AppInfo::version());
    EXPECT_EQ(setting->btnMusic->sprite().name, "sprites/icon_sound_on");
    button(*dialog, "Panel/Music/Btn")->click();
    EXPECT_TRUE(audio->muted());
    EXPECT_EQ(setting->btnMusic->sprite().name, "sprites/icon_sound_off");
    EXPECT_EQ(StoredKeys::music().get(), 0);
    // Removed at once, so that the dialog opened after the restart is the only one and has to read
    // its icon from the store.
    runtime.destroyNow(*dialog);

    // A new start: the stores read back from the file, the sound as a fresh process has it.
    ASSERT_TRUE(storage.open(dir.path() / "temp3.es3")) << storage.error();
    // Unmuted on purpose: the mute checked below can then come only from the menu applying the
    // stored 0.
    audio->setMuted(false);
    runtime.createObject("MainMenu").addComponent<MainMenu>();
    frames(1);
    EXPECT_TRUE(audio->muted());
    dialog = open("Ovenbird/DialogSetting");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getComponent<DialogSetting>()->btnMusic->sprite().name, "sprites/icon_sound_off");
    // The stored value goes from 0 back to 1 here, the opposite direction to the click before the
    // restart.
    dialog->getComponent<DialogSetting>()->OnMusicClick();
    EXPECT_FALSE(audio->muted());
    EXPECT_EQ(StoredKeys::music().get(), 1);
}

TEST_F(ServiceDialogsTest, TheSlowMotionSwitchIsOnByDefaultAndStored) {
    engine::GameObject* dialog = open("Ovenbird/DialogSetting");
    ASSERT_TRUE(dialog);
    auto* setting = dialog->getComponent<DialogSetting>();
    // Nothing has been stored by this test yet, so the icon shows the default.
    EXPECT_EQ(setting->btnSlowMotion->sprite().name, "sprites/icon_slowmo_on");
    button(*dialog, "Panel/SlowMotion/Btn")->click();
    EXPECT_EQ(StoredKeys::slowMotion().get(), 0);
    EXPECT_EQ(setting->btnSlowMotion->sprite().name, "sprites/icon_slowmo_off");
    // The second click completes the round trip, 1 to 0 to 1, with the icon following each change.
    button(*dialog, "Panel/SlowMotion/Btn")->click();
    EXPECT_EQ(StoredKeys::slowMotion().get(), 1);
    EXPECT_EQ(setting->btnSlowMotion->sprite().name, "sprites/icon_slowmo_on");
}

TEST_F(ServiceDialogsTest, AnUnknownMusicValueIsLeftAlone) {
    // The switch knows 0 (off) and 1 (on). 7 is neither, and it is stored before the dialog opens
    // so that the dialog starts from it.
    StoredKeys::music().set(7);
    engine::GameObject* dialog = open("Ovenbird/DialogSetting");
    ASSERT_TRUE(dialog);
    auto* setting = dialog->getComponent<DialogSetting>();
    // The icon is remembered rather than named: the rule is that a click leaves it as it was,
    // whichever one is shown.
    std::string before = setting->btnMusic->sprite().name;
    setting->OnMusicClick();
    EXPECT_FALSE(audio->muted());
    EXPECT_EQ(StoredKeys::music().get(), 7);
    EXPECT_EQ(setting->btnMusic->sprite().name, before);
}

TEST_F(ServiceDialogsTest, SettingsOpenTheRatingDialogEvenAfterRatingAndTheBackKeyClosesThem) {
    // Marks the game as already rated, which must not stop the settings button from opening the
    // rating dialog.
    StoredKeys::rated().set(1);
    engine::GameObject* dialog = open("Ovenbird/DialogSetting");
    ASSERT_TRUE(dialog);
    button(*dialog, "Panel/BtnRate")->click();
    frames(1);
    ASSERT_TRUE(last<DialogRate>());
    last<DialogRate>()->NoRateIt();
    frames(40);
    EXPECT_FALSE(last<DialogRate>());
    // The settings dialog answers the back key itself, so no quit question comes over it.
    runtime.createObject("MenuPanel").addComponent<ExitApp>();
    frames(1);
    // The dialog pointer dangles once the dialog is destroyed. The handle can still be looked up
    // afterwards and then gives null.
    engine::ObjectHandle h = dialog->handle();
    input->pressBack();
    frames(30);
    EXPECT_FALSE(runtime.get(h));
    EXPECT_TRUE(all<DialogConfirmControl>().empty());
}

TEST_F(ServiceDialogsTest, TheRankingPanelOpensTheBoardsAndCloses) {
    engine::LocalLeaderboard& boards = engine::LocalLeaderboard::instance();
    // By its registered name, as the scene file makes it: the panel's buttons call it so.
    runtime.createObject("MainMenu").attach(registry.create("MainMenu"), "MainMenu");
    DialogRanking::ShowDialog();
    frames(1);
    DialogRanking* ranking = last<DialogRanking>();
    ASSERT_TRUE(ranking);
    EXPECT_EQ(ranking->gameObject().parent(), canvas);
    engine::GameObject& root = ranking->gameObject();
    // Pairs each row's button with the board it must show. The paths are looked up as strings, so
    // they have to match the object names in the shipped panel letter for letter.
    const std::pair<const char*, std::string> rows[] = {
        {"Panel/Boards/Calsual/Btn", LeaderboardIds::leaderboard_top_calsual_mode},
        {"Panel/Boards/Misson/Btn", LeaderboardIds::leaderboard_top_misson_mode},
        {"Panel/Boards/Sky/Btn", LeaderboardIds::leaderboard_top_sky_defend},
        {"Panel/Boards/Hostage/Btn", LeaderboardIds::leaderboard_top_hostage_rescue}};
    for (const auto& [path, board] : rows) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(button(root, path));
        button(root, path)->click();
        ASSERT_TRUE(boards.shownBoard());
        EXPECT_EQ(*boards.shownBoard(), board);
    }
    button(root, "Panel/BtnAll")->click();
    EXPECT_EQ(boards.shownBoard(), std::optional<std::string>(""));
    EXPECT_EQ(root.find("Panel/BtnAll/Text")->getComponent<engine::UiText>()->text(), "Open Leaderboard");

    engine::ObjectHandle h = root.handle();
    button(root, "Panel/Close")->click();
    button(root, "Panel/Close")->click();  // twice while fading: one close
    // The panel is still there after 17 frames and gone after 19, so closing takes about 0.3 s at
    // 60 frames a second.
    frames(17);
    EXPECT_TRUE(runtime.get(h));
    frames(2);
    EXPECT_FALSE(runtime.get(h));
}

TEST_F(ServiceDialogsTest, TheLeaderboardSignsInOncePerRunAndScoresNeedIt) {
    engine::LocalLeaderboard& boards = engine::LocalLeaderboard::instance();
    // The once-per-run mark outlives the objects that set it, so it is cleared before the test and
    // again at its end, whatever order the tests run in.
    LeaderboardStartup::resetRun();
    auto& first = runtime.createObject("LeaderboardStartup");
    first.addComponent<LeaderboardStartup>().defaultBoard = "mission";
    auto& post = runtime.createObject("Post");
    post.addComponent<engine::UiButton>();
    // No board is named here: the score of 42 is expected on the default board, "mission", which
    // the start-up object sets.
    post.addComponent<PostScore>().score = 42;
    engine::ObjectHandle h = first.handle();
    frames(1);
    EXPECT_FALSE(runtime.get(h)) << "the start-up object removes itself";
    EXPECT_TRUE(boards.isSignedIn());
    EXPECT_EQ(boards.defaultBoard(), "mission");
    post.getComponent<engine::UiButton>()->click();
    EXPECT_EQ(boards.best("mission"), 42);

    // A scene loaded again brings a new start-up object: it only removes itself.
    boards.signOut();
    auto& again = runtime.createObject("LeaderboardStartup");
    again.addComponent<LeaderboardStartup>().defaultBoard = "sky";
    frames(1);
    EXPECT_FALSE(boards.isSignedIn());
    EXPECT_EQ(boards.defaultBoard(), "mission");
    post.getComponent<engine::UiButton>()->click();  // signed out: dropped
    EXPECT_EQ(boards.best("mission"), 42);
    // The second click posts 42 again, so the best score alone cannot tell a dropped post from an
    // accepted one. The last report can.
    EXPECT_FALSE(boards.reports().back().accepted);
    LeaderboardStartup::resetRun();
}

// A board id spelt differently in one file sends that mode's scores to a board nobody
// reads: every board field shipped must name one of the four boards.
TEST_F(ServiceDialogsTest, EveryShippedBoardFieldNamesOneOfTheFourBoards) {
    const std::set<std::string> ids = {LeaderboardIds::leaderboard_top_calsual_mode, LeaderboardIds::leaderboard_top_misson_mode,
                                       LeaderboardIds::leaderboard_top_sky_defend,
                                       LeaderboardIds::leaderboard_top_hostage_rescue};
    int seen = 0;
    // A std::function rather than a plain lambda, because the walk calls itself for nested objects
    // and arrays.
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j, const std::string& file) {
        if (j.is_object()) {
            for (auto it = j.begin(); it != j.end(); ++it) {
                const std::string& key = it.key();
                // A key counts when it begins with "board" and goes on, as "boardSky" would. A
                // bare "board" does not count, and "defaultBoard" is added by name.
                bool boardField = (key.rfind("board", 0) == 0 && key.size() > 5) || key == "defaultBoard";
                if (boardField && it->is_string()) {
                    ++seen;
                    EXPECT_TRUE(ids.count(it->get<std::string>())) << file << ": " << key << " = " << *it;
                }
                walk(*it, file);
            }
        } else if (j.is_array()) {
            for (const auto& e : j) walk(e, file);
        }
    };
    for (const char* folder : {"scenes", "Ovenbird", "templates"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(testsupport::contentDir() + "/" + folder))
            if (entry.path().extension() == ".json") {
                std::ifstream in(entry.path());
                // With exceptions off, text that does not parse gives a discarded value. That is
                // neither object nor array, so the walk ends there and adds nothing to the count.
                walk(nlohmann::json::parse(in, nullptr, false), entry.path().filename().string());
            }
    // Without this the test would also pass if no key matched and nothing had been checked.
    EXPECT_GT(seen, 0);
}

TEST_F(ServiceDialogsTest, TouchEffectsAppearWhereTouchedAndClearThemselves) {
    using Spawn = void (*)(engine::Vec3);
    const std::pair<const char*, Spawn> effects[] = {
        {"Touch1", &TouchEffects::Touch}, {"Touch2", &TouchEffects::Touch2}, {"TouchMagic", &TouchEffects::TouchMagic}};
    for (const auto& [name, spawn] : effects) {
        SCOPED_TRACE(name);
        // Cleared for each effect, so that a failure message below quotes a line logged by this
        // spawn.
        engine::Log::clear();
        spawn({1.5f, -2.f, 0.f});
        auto* life = last<DestroyAfter>();
        ASSERT_TRUE(life) << (engine::Log::lines().empty() ? "" : engine::Log::lines().back());
        engine::GameObject& effect = life->gameObject();
        // With no parent, the effect does not depend on the canvas or on any other object for its
        // place or lifetime.
        EXPECT_EQ(effect.parent(), nullptr);
        EXPECT_NEAR(effect.transform().position().x, 1.5f, 1e-5f);
        EXPECT_NEAR(effect.transform().position().y, -2.f, 1e-5f);
        engine::ObjectHandle h = effect.handle();
        // The lifetime is turned into frames at 60 a second with two to spare: 0.5 s would give
        // 32. It is read before the frames run, since the component goes with its object.
        frames(static_cast<int>(life->seconds * 60.f) + 2);
        EXPECT_FALSE(runtime.get(h));
    }
    // The message is built only on failure, when there is at least one line for front() to return.
    EXPECT_TRUE(engine::Log::lines().empty()) << engine::Log::lines().front();
}

}  // namespace
