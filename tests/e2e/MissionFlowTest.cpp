#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/ProcessRun.h"
#include "tests/support/TempDir.h"

namespace {

// A mission map from its first level on a fresh install: each level's winning shots, the
// finish dialog's continue after each, and the mission-complete dialog after the fifth.
nlohmann::json runTo(const std::string& group, int frames, const std::string& data) {
    const std::string script = std::string(RICOCHET_SOURCE_DIR) + "/tests/e2e/scripts/" + group + "_mission.txt";
    auto run = testsupport::runGame({"--headless", "--level", group + "_1", "--mode", "mission", "--seed", "1",
                                     "--frames", std::to_string(frames), "--script", script, "--data-dir", data,
                                     "--report"});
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

// Cowboy Gang's five levels share one pool of 3 + 2 + 3 + 3 + 4 shots: what one level
// leaves carries into the next, and the first win of the fourth opens the Dark Mines.
TEST(MissionFlow, ShotsLeftCarryOverAndTheFourthLevelOpensTheNextMap) {
    struct Stop {
        int frames;
        const char* level;
        int shotsLeft;
        bool minesOpen;
    };
    for (Stop s : {Stop{670, "cowboy_1", 14, false}, Stop{2645, "cowboy_4", 11, true}}) {
        SCOPED_TRACE(s.frames);
        testsupport::TempDir dir;
        auto r = runTo("cowboy", s.frames, dir.str());
        EXPECT_EQ(r["levelname"], s.level);
        EXPECT_EQ(r["isWin"], true);
        EXPECT_EQ(r["NumberOfMoves"], s.shotsLeft);
        EXPECT_TRUE(hasDialog(r, "DialogFinish"));
        EXPECT_EQ(r["store"]["temp3.es3"].value("mkunl", 202), s.minesOpen ? 203 : 202);
    }
}

// Both mission maps play through to the mission-complete dialog, each level won once. The
// Dark Mines, played straight from a fresh install, is not the newest open map, so its
// fourth level opens nothing.
TEST(MissionFlow, EachMissionMapPlaysThroughToTheMissionCompleteDialog) {
    struct Mission {
        const char* group;
        int frames;
        int shotsLeft;
        int unlocked;
        nlohmann::json toasts;
    };
    for (const Mission& m : {Mission{"cowboy", 5201, 9, 203, {"DarkMines Unlocked"}},
                             Mission{"mines", 3330, 10, 202, nlohmann::json::array()}}) {
        SCOPED_TRACE(m.group);
        testsupport::TempDir dir;
        auto r = runTo(m.group, m.frames, dir.str());
        EXPECT_EQ(r["levelname"], std::string(m.group) + "_5");
        EXPECT_EQ(r["isWin"], true);
        EXPECT_EQ(r["NumberOfMoves"], m.shotsLeft);
        EXPECT_TRUE(hasDialog(r, "DialogMissionComplete"));
        const auto& store = r["store"]["temp3.es3"];
        for (int k = 1; k <= 5; ++k)
            EXPECT_EQ(store.value(std::string("lv") + m.group + "_" + std::to_string(k), 0), 1) << k;
        EXPECT_EQ(store.value("cruem", 0), 5);  // one mission win per level
        EXPECT_EQ(store.value("mkunl", 202), m.unlocked);
        EXPECT_EQ(r["toasts"], m.toasts);
    }
}
