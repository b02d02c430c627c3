#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/ProcessRun.h"
#include "tests/support/ReportRun.h"
#include "tests/support/TempDir.h"

namespace {


std::vector<std::string> soundNames(const nlohmann::json& r) {
    std::vector<std::string> out;
    for (const auto& s : r["sounds"]) out.push_back(s["name"]);
    return out;
}

}  // namespace

// A level won by a chain: one shot cuts the rope, the barrel falls, goes off on landing and
// kills both enemies below.
TEST(GadgetLevel, OneShotCutsTheRopeAndTheFallingBarrelWinsTheLevel) {
    testsupport::TempDir dir;
    const std::string script = std::string(RICOCHET_SOURCE_DIR) + "/tests/e2e/scripts/chain_1_rope.txt";
    auto r = testsupport::runReport({"--headless", "--level", "chain_1", "--script", script, "--frames", "700", "--seed", "1",
                     "--data-dir", dir.str(), "--report"});
    EXPECT_EQ(r["isWin"], true);
    EXPECT_EQ(r["playerDie"], false);
    EXPECT_EQ(r["NumberOfMoves"], 1);
    EXPECT_EQ(r["stars"], 3);
    EXPECT_EQ(r["kills"]["BOMB"], 2);
    auto sounds = soundNames(r);
    auto cut = std::find(sounds.begin(), sounds.end(), "chain broken");
    auto blast = std::find(sounds.begin(), sounds.end(), "Explosion1");
    ASSERT_NE(cut, sounds.end());
    ASSERT_NE(blast, sounds.end());
    EXPECT_LT(cut - sounds.begin(), blast - sounds.begin());
    for (const auto& line : r["log"]) EXPECT_EQ(line.get<std::string>().find("refused"), std::string::npos) << line;
}

// Sky Defend played out: every shot fired into the sky; spawning stops with the last one and
// the result dialog opens once the last bullet is gone, with no retry panel. The player
// stands clear of the falling figures, at the right.
TEST(GadgetLevel, SkyDefendEndsWithItsDialogOnceTheShotsAreSpent) {
    testsupport::TempDir dir;
    const std::string script = (dir.path() / "volley.txt").string();
    {
        std::ofstream out(script);
        for (int shot = 0; shot < 15; ++shot) {
            const int f = 40 + shot * 14;
            out << f << " down -3 8\n" << f + 2 << " up -3 8\n";
        }
    }
    auto r = testsupport::runReport({"--headless", "--level", "sky", "--mode", "sky", "--script", script, "--frames", "700",
                     "--seed", "2", "--data-dir", (dir.path() / "data").string(), "--report"});
    EXPECT_EQ(r["levelname"], "sky");
    EXPECT_EQ(r["NumberOfMoves"], 0);
    EXPECT_EQ(r["retryShowing"], false);
    // The Sky Defend dialog announces the score as it opens, once.
    int opened = 0;
    for (const auto& e : r["events"]) opened += e["event"] == "UpdateSkyScore" ? 1 : 0;
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(r["dialogs"].size(), 1u) << r["dialogs"].dump();
    EXPECT_NE(r["dialogs"][0].get<std::string>().find("DialogSkyComplete"), std::string::npos) << r["dialogs"].dump();
}
