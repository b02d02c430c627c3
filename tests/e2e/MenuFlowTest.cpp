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
    testsupport::TempDir dir;
    auto run = testsupport::runProcess(xvfb, {"-a", testsupport::gameBinary(), "--frames", "980", "--seed", "1",
                                              "--data-dir", dir.str(), "--script", kScript, "--report"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto r = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_FALSE(r.is_discarded()) << run.out;
    expectBackOnTheCasualPage(r);
}

// Settings, factory, shop, rating and the other-apps list open dialogs that other parts
// ship; until they do, each button does nothing beyond the one line its scene logged.
TEST(MenuFlow, ButtonsOfDialogsNotShippedYetDoNothing) {
    testsupport::TempDir dir;
    const std::string script = (dir.path() / "buttons.txt").string();
    std::ofstream(script) << "20 down -4 8.08\n22 up -4 8.08\n"          // settings
                             "30 down -3.33 -5.89\n32 up -3.33 -5.89\n"  // factory
                             "40 down -1.11 -5.89\n42 up -1.11 -5.89\n"  // shop
                             "50 down 3.33 -5.89\n52 up 3.33 -5.89\n"    // rate
                             "60 down -2.83 -8\n62 up -2.83 -8\n"        // other apps
                             "70 down -2.25 -2.43\n72 up -2.25 -2.43\n";  // the casual page still opens
    auto run = testsupport::runGame({"--headless", "--frames", "90", "--data-dir", (dir.path() / "data").string(),
                                     "--script", script, "--report"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto r = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_FALSE(r.is_discarded()) << run.out;
    EXPECT_EQ(r["scene"], "MainMenu");
    EXPECT_EQ(r["dialogs"], nlohmann::json::array());
    int missing = 0;
    for (const auto& l : r["log"]) missing += l.get<std::string>().find("is missing; the field stays empty") != std::string::npos;
    EXPECT_EQ(missing, 5);
    EXPECT_TRUE(logHas(r, "Load Calsual"));
}
