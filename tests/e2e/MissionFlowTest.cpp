#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/ProcessRun.h"
#include "tests/support/TempDir.h"

namespace {

// The Cowboy Gang mission from its first level: each level's winning shots, the finish
// dialog's continue after each, and the mission-complete dialog after the fifth.
const std::string kScript = std::string(RICOCHET_SOURCE_DIR) + "/tests/e2e/scripts/cowboy_mission.txt";

nlohmann::json runTo(int frames, const std::string& data) {
    auto run = testsupport::runGame({"--headless", "--level", "cowboy_1", "--mode", "mission", "--seed", "1", "--frames",
                                     std::to_string(frames), "--script", kScript, "--data-dir", data, "--report"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    auto j = nlohmann::json::parse(run.out, nullptr, false);
    EXPECT_TRUE(j.is_object()) << run.out;
    return j;
}

bool hasDialog(const nlohmann::json& r, const std::string& prefix) {
    for (const auto& d : r["dialogs"])
        if (d.get<std::string>().rfind(prefix, 0) == 0) return true;
    return false;
}

}  // namespace

// The five levels share one pool of 3 + 2 + 3 + 3 + 4 shots: what one level leaves carries
// into the next, each win is recorded once, and the fourth opens the Dark Mines.
TEST(MissionFlow, CowboyGangPlaysThroughToTheMissionCompleteDialog) {
    struct Stop {
        int frames;
        const char* level;
        int shotsLeft;
        bool minesOpen;
    };
    for (Stop s : {Stop{670, "cowboy_1", 14, false}, Stop{2645, "cowboy_4", 11, true}}) {
        SCOPED_TRACE(s.frames);
        testsupport::TempDir dir;
        auto r = runTo(s.frames, dir.str());
        EXPECT_EQ(r["levelname"], s.level);
        EXPECT_EQ(r["isWin"], true);
        EXPECT_EQ(r["NumberOfMoves"], s.shotsLeft);
        EXPECT_TRUE(hasDialog(r, "DialogFinish"));
        EXPECT_EQ(r["store"]["temp3.es3"].value("mkunl", 202), s.minesOpen ? 203 : 202);
    }

    testsupport::TempDir dir;
    auto r = runTo(5201, dir.str());
    EXPECT_EQ(r["levelname"], "cowboy_5");
    EXPECT_EQ(r["isWin"], true);
    EXPECT_EQ(r["NumberOfMoves"], 9);  // six shots of the fifteen
    EXPECT_TRUE(hasDialog(r, "DialogMissionComplete"));
    const auto& store = r["store"]["temp3.es3"];
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(store.value("lvcowboy_" + std::to_string(k), 0), 1) << k;
    EXPECT_EQ(store.value("mkunl", 0), 203);
    EXPECT_EQ(store.value("cruem", 0), 5);  // one mission win per level
    EXPECT_EQ(r["toasts"], nlohmann::json::array({"DarkMines Unlocked"}));
}
