#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/ProcessRun.h"

// The whole solver over every shipped level: each is winnable within its shots, and three
// stars are reachable on at least four levels in five.
TEST(LevelSolverSlow, EveryShippedLevelIsWinnable) {
    auto run = testsupport::runGame({"--solve", "--report"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto rows = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_TRUE(rows.is_array() && !rows.empty()) << run.out;
    int threeStars = 0, played = 0;
    for (const auto& row : rows) {
        if (row["mode"] == "sky") continue;  // played for a score, not won
        ++played;
        EXPECT_EQ(row["winnable"], true) << row.dump();
        threeStars += row["threeStars"].get<bool>() ? 1 : 0;
    }
    EXPECT_GE(threeStars * 5, played * 4) << run.out;
}
