/*
 * Starts the game as a separate process with a key script and judges it by the JSON report it
 * prints. A test's temporary folder holds both the script and the save data, so one run cannot see
 * what another stored. The value after --frames caps the length of a run, which lets a test tell a
 * game that quit early from one that played on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/ProcessRun.h"
#include "tests/support/TempDir.h"

// The back key in the shipped main scene, played headless through the real binary.
namespace {

// The script file is closed at the end of its statement, before the process starts. Parsing runs
// with exceptions off, so broken output becomes a discarded value and a failed check that shows
// the text.
nlohmann::json play(const testsupport::TempDir& dir, const std::string& script, std::vector<std::string> args) {
    std::ofstream(dir.path() / "keys.txt") << script;
    args.insert(args.end(), {"--headless", "--data-dir", (dir.path() / "data").string(), "--script",
                             (dir.path() / "keys.txt").string(), "--report"});
    auto run = testsupport::runGame(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    auto j = nlohmann::json::parse(run.out, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << run.out;
    return j;
}

// A key absent from the report reads as null, which has no elements and so counts 0.
int count(const nlohmann::json& list, const std::string& value) {
    return static_cast<int>(std::count(list.begin(), list.end(), value));
}

TEST(BackKeyPlay, OnTheMenuBackAsksToQuitAndBackAgainClosesTheQuestion) {
    testsupport::TempDir dir;
    // The first press at frame 30 opens the question, the second at frame 80 closes it, and 70
    // frames remain to show that the game goes on.
    auto r = play(dir, "30 back\n80 back\n", {"--frames", "150"});
    EXPECT_EQ(count(r["alerts"], "Exit Game: Do you want to exit game ?"), 1);
    EXPECT_EQ(r["dialogs"], nlohmann::json::array());
    EXPECT_EQ(r["frames"], 150) << "the game went on";
    EXPECT_EQ(count(r["log"], "app: quit requested"), 0);
}

// One canvas unit is (160/9)/1280 = 0.01389 world units, so (-150, -170) becomes (-2.08, -2.36).
TEST(BackKeyPlay, YesToTheQuitQuestionEndsTheRun) {
    testsupport::TempDir dir;
    // The question's yes button: canvas (-150, -170) from the centre, 1280 canvas units
    // to the camera's 160/9 world units of height.
    auto r = play(dir, "30 back\n70 down -2.08 -2.36\n72 up -2.08 -2.36\n", {"--frames", "300"});
    EXPECT_EQ(count(r["log"], "app: quit requested"), 1);
    // The button is released at frame 72 and the cap is 300, so fewer than 100 frames means the
    // press ended the run.
    EXPECT_LT(r["frames"].get<int>(), 100);
}

TEST(BackKeyPlay, InALevelBackReturnsToTheMenuThroughTheLoadingScene) {
    testsupport::TempDir dir;
    auto r = play(dir, "60 back\n", {"--level", "city_1", "--frames", "200"});
    EXPECT_EQ(r["scene"], "MainMenu");
    EXPECT_EQ(r["store"]["preferences"]["sceneNext"], "MainMenu");
    EXPECT_EQ(r["levelname"], "1") << "the menu is up again, no level placed";
    EXPECT_EQ(count(r["alerts"], "Exit Game: Do you want to exit game ?"), 0);
}

}  // namespace
