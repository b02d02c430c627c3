/*
 * Runs the game's soak mode as a child process and checks the figures in its JSON report. The
 * tests cover a short run, two runs with the same seed, and the limits of the play count. They
 * share one helper that expects a normal exit; the bad flag is run without it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/ProcessRun.h"
#include "tests/support/TempDir.h"

using testsupport::runGame;

namespace {

// Uses EXPECT because ASSERT needs a void function; callers get the value even after a failure.
// Output in messages is cut to 2000 characters.
nlohmann::json soak(int plays, int seed, const std::string& dataDir) {
    auto run = runGame({"--soak", std::to_string(plays), "--seed", std::to_string(seed), "--report", "--data-dir",
                        dataDir});
    EXPECT_EQ(run.exitCode, 0) << run.err << run.out.substr(0, 2000);
    auto report = nlohmann::json::parse(run.out, nullptr, false);
    EXPECT_FALSE(report.is_discarded()) << run.out.substr(0, 2000);
    return report;
}

}  // namespace

TEST(Soak, AShortSoakPlaysItsLevelsWithoutAFaultAndReportsItsFigures) {
    testsupport::TempDir dir;
    nlohmann::json r = soak(5, 3, dir.str());
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["plays"], 5);
    EXPECT_GE(r["playsStarted"].get<int>(), 5);
    EXPECT_EQ(r["crashes"], 0) << r["exceptions"].dump();
    EXPECT_EQ(r["nonFinite"]["bodies"], 0) << r["nonFinite"]["examples"].dump();
    // Without this, zero bad bodies could simply mean that none were looked at.
    EXPECT_GT(r["nonFinite"]["bodiesChecked"].get<long>(), 0);
    EXPECT_EQ(r["stalls"], 0);
    EXPECT_TRUE(r["clean"].get<bool>());

    EXPECT_GT(r["memory"]["rssAfterWarmupKb"].get<long>(), 0);
    EXPECT_GT(r["memory"]["rssEndKb"].get<long>(), 0);
    EXPECT_TRUE(r["memory"]["growthPercent"].is_number());
    EXPECT_GT(r["time"]["simulatedSeconds"].get<double>(), 0.0);
    EXPECT_GT(r["time"]["wallMsPerSimulatedSecond"].get<double>(), 0.0);

    // The plays happened in levels, with shots fired through the weapon.
    int levelPlays = 0;
    for (const auto& [name, count] : r["levels"].items()) levelPlays += count.get<int>();
    EXPECT_EQ(levelPlays, r["playsStarted"].get<int>());
    EXPECT_GT(r["player"]["shots"].get<int>(), 0);
    EXPECT_GT(r["events"].value("Shot", 0), 0) << r["events"].dump();
}

TEST(Soak, TheSameSeedReplaysTheSamePlays) {
    // Separate data folders keep the first run's save from affecting the second.
    testsupport::TempDir a, b;
    nlohmann::json first = soak(3, 11, a.str());
    nlohmann::json second = soak(3, 11, b.str());
    EXPECT_EQ(first["levels"], second["levels"]);
    EXPECT_EQ(first["events"], second["events"]);
    // Simulated frames can be compared exactly, while wall time differs from run to run.
    EXPECT_EQ(first["time"]["frames"], second["time"]["frames"]);
}

TEST(Soak, ZeroPlaysIsAnEmptyCleanRunAndANegativeCountIsABadFlag) {
    testsupport::TempDir dir;
    nlohmann::json r = soak(0, 1, dir.str());
    EXPECT_EQ(r["plays"], 0);
    EXPECT_TRUE(r["clean"].get<bool>());
    EXPECT_EQ(runGame({"--soak", "-2"}).exitCode, 2);
}
