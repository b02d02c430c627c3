#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/ProcessRun.h"
#include "tests/support/TempDir.h"

namespace {

const std::string kScript = std::string(RICOCHET_SOURCE_DIR) + "/tests/e2e/scripts/menu_first_level.txt";

// The scripted run from a fresh data folder, stopped after `frames` frames.
nlohmann::json runTo(int frames, const std::string& data) {
    auto run = testsupport::runGame({"--headless", "--frames", std::to_string(frames), "--seed", "1", "--data-dir", data,
                                     "--script", kScript, "--report"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    auto j = nlohmann::json::parse(run.out, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << run.out;
    return j;
}

bool logHas(const nlohmann::json& r, const std::string& line) {
    for (const auto& l : r["log"])
        if (l == line) return true;
    return false;
}

void expectBackOnTheCasualPage(const nlohmann::json& r) {
    EXPECT_EQ(r["scene"], "MainMenu");
    EXPECT_EQ(r["levelname"], "-1");
    EXPECT_EQ(r["store"]["temp3.es3"]["lvcity_1"], 3);
    EXPECT_EQ(r["store"]["temp3.es3"]["lvcity_2"], 0);  // the next level is open
    EXPECT_EQ(r["store"]["temp3.es3"]["cruec"], 3);     // the star total the menu shows
    EXPECT_TRUE(logHas(r, "Load Calsual"));
}

}  // namespace

// Clicks on the menu's own buttons: play, the finish dialog's continue, the level's back
// button and the casual entry; the shot tried while the title page is up does nothing.
TEST(MenuFlow, PlayWinContinueBackAndTheCasualPageFromAFreshInstall) {
    struct Stop {
        int frames;
        const char* level;
        int shotsLeft;
        bool won;
    };
    for (Stop s : {Stop{160, "city_1", 3, false}, Stop{810, "city_1", 2, true}, Stop{860, "city_2", 3, false}}) {
        SCOPED_TRACE(s.frames);
        testsupport::TempDir dir;
        auto r = runTo(s.frames, dir.str());
        EXPECT_EQ(r["levelname"], s.level);
        EXPECT_EQ(r["NumberOfMoves"], s.shotsLeft);
        EXPECT_EQ(r["isWin"], s.won);
        if (s.won) {
            EXPECT_EQ(r["stars"], 3);
            EXPECT_EQ(r["dialogs"], nlohmann::json::array({"DialogFinish"}));
        }
    }
    testsupport::TempDir dir;
    auto r = runTo(980, dir.str());
    expectBackOnTheCasualPage(r);
    bool starUpdate = false;
    for (const auto& e : r["events"]) starUpdate = starUpdate || e["event"] == "UpdateStarUI";
    EXPECT_TRUE(starUpdate);
}

TEST(MenuFlow, TheSameClicksPlayInARealWindow) {
    const char* xvfb = "/usr/bin/xvfb-run";
    if (!std::filesystem::exists(xvfb)) GTEST_SKIP() << "no xvfb-run on this machine";
    // X11 and D-Bus keep small allocations for the life of a process: in a sanitizer build
    // those are not the game's leaks.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 0);
    testsupport::TempDir dir;
    auto run = testsupport::runProcess(xvfb, {"-a", testsupport::gameBinary(), "--frames", "980", "--seed", "1",
                                              "--data-dir", dir.str(), "--script", kScript, "--report"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto r = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_FALSE(r.is_discarded()) << run.out;
    expectBackOnTheCasualPage(r);
}

// Each of the menu's dialog buttons opens its own dialog or page, clicked as a player would.
TEST(MenuFlow, EachMenuButtonOpensItsDialog) {
    struct Case {
        const char* button;
        float x, y;
        const char* dialog;
    };
    const Case cases[] = {
        {"settings", -4.f, 8.08f, "DialogSetting (Copy)"}, {"factory", -3.33f, -4.62f, "DialogFactory (Copy)"},
        {"shop", -1.11f, -4.62f, "DialogShop (Copy)"},      {"rate", 3.33f, -4.62f, "DialogRate (Copy)"},
        {"other apps", -2.83f, -6.81f, "DialogApps (Copy)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        testsupport::TempDir dir;
        const std::string script = (dir.path() / "button.txt").string();
        std::ofstream(script) << "20 down " << c.x << ' ' << c.y << "\n22 up " << c.x << ' ' << c.y << "\n";
        auto run = testsupport::runGame({"--headless", "--frames", "60", "--data-dir",
                                         (dir.path() / "data").string(), "--script", script, "--report"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        auto r = nlohmann::json::parse(run.out, nullptr, false);
        ASSERT_FALSE(r.is_discarded()) << run.out;
        EXPECT_EQ(r["scene"], "MainMenu");
        EXPECT_EQ(r["dialogs"], nlohmann::json::array({c.dialog}));
    }
}
