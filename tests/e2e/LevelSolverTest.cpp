/*
 * Writes small levels into a temporary folder, has the game solve them with --solve, and checks
 * the JSON row it prints for each. The tests cover the row's exact shape, a kept script that wins
 * again when played back, the difference --bullets-only makes, and a level that has no file. Each
 * test works in a folder of its own, so the order they run in does not matter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/ProcessRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A level in miniature: flat ground, the player and one enemy in plain sight.
void writeOpenField(const fs::path& folder, const std::string& name, int moves, int best) {
    // An ofstream does not create folders, so without this the level would silently not be
    // written.
    fs::create_directories(folder);
    // The ground's top is at y = -5.5 and both figures start at -4.6, just above it and 5.1 units
    // apart with nothing between them, so one straight shot can win.
    std::ofstream(folder / (name + ".json")) << R"({"LevelName": ")" << name << R"(", "NumberOfMoves": )" << moves
                                             << R"(, "NumberOfBest": )" << best << R"(,
      "ListObjectData": [
        {"ReflectObjectID": "Ground", "RigidBodyType": 2, "MaterialIndex": 0,
         "listTerrainPos": [{"x": -6, "y": -9}, {"x": 6, "y": -9}, {"x": 6, "y": -5.5}, {"x": -6, "y": -5.5}],
         "listPointType": [4, 4, 4, 4]},
        {"ReflectObjectID": "Player", "Position": {"x": -3.6, "y": -4.6}},
        {"ReflectObjectID": "Enemy", "Position": {"x": 1.5, "y": -4.6}}]})";
}

TEST(LevelSolver, ReportsEachLevelAsOneJsonObjectAndKeepsAReplayableScript) {
    testsupport::TempDir dir;
    writeOpenField(dir.path() / "levels", "city_1", 2, 1);
    auto run = testsupport::runGame({"--solve", "city_1", "--report", "--levels-dir", (dir.path() / "levels").string(),
                                     "--script-out", (dir.path() / "scripts").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // ordered_json keeps the keys as printed; plain json would sort them by name and the order
    // check below would fail.
    auto rows = nlohmann::ordered_json::parse(run.out, nullptr, false);
    ASSERT_TRUE(rows.is_array()) << run.out;
    ASSERT_EQ(rows.size(), 1u);
    const auto& row = rows[0];
    std::vector<std::string> keys;
    for (auto it = row.begin(); it != row.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"level", "mode", "winnable", "shots", "threeStars", "seconds"}));
    EXPECT_EQ(row["level"], "city_1");
    EXPECT_EQ(row["mode"], "casual");
    EXPECT_EQ(row["winnable"], true);
    EXPECT_EQ(row["shots"], 1);
    EXPECT_EQ(row["threeStars"], true);
    // Solving time differs from run to run, so only its sign is checked.
    EXPECT_GE(row["seconds"].get<double>(), 0.);

    // The kept script is a --script file: it wins again in a fresh run.
    fs::path script = dir.path() / "scripts" / "city_1.txt";
    ASSERT_TRUE(fs::exists(script));
    auto replay = testsupport::runGame({"--headless", "--level", "city_1", "--seed", "1", "--frames", "900",
                                        "--script", script.string(), "--report", "--data-dir",
                                        (dir.path() / "data").string(), "--levels-dir",
                                        (dir.path() / "levels").string()});
    auto r = nlohmann::json::parse(replay.out, nullptr, false);
    ASSERT_TRUE(r.is_object()) << replay.out;
    EXPECT_EQ(r["isWin"], true);
    // The report gives the shots left: 2 allowed less the 1 the script fires.
    EXPECT_EQ(r["NumberOfMoves"], 1);
}

// An enemy shut in a box of walls: no bullet gets in, a blast at the box's face reaches it.
TEST(LevelSolver, BulletsOnlyLeavesOutTheExplosivesThatWinABoxedInEnemy) {
    testsupport::TempDir dir;
    const fs::path levels = dir.path() / "levels";
    fs::create_directories(levels);
    // For a wall one unit wide and high before scaling, the sides cover x 0.6 to 1.8 and 3.4 to
    // 4.6 and reach down to the ground at -5.5, since -3.1 - 2.4 = -5.5. The roof spans 0.6 to 4.6
    // and overlaps both tops. The enemy at x = 2.6 stands in the middle of the gap.
    std::ofstream(levels / "city_1.json") << R"({"LevelName": "city_1", "NumberOfMoves": 1, "NumberOfBest": 1,
      "ListObjectData": [
        {"ReflectObjectID": "Ground", "RigidBodyType": 2, "MaterialIndex": 0,
         "listTerrainPos": [{"x": -6, "y": -9}, {"x": 6, "y": -9}, {"x": 6, "y": -5.5}, {"x": -6, "y": -5.5}],
         "listPointType": [4, 4, 4, 4]},
        {"ReflectObjectID": "Wall", "Position": {"x": 1.2, "y": -3.1}, "Scale": {"x": 1.2, "y": 4.8}, "RigidBodyType": 2},
        {"ReflectObjectID": "Wall", "Position": {"x": 4.0, "y": -3.1}, "Scale": {"x": 1.2, "y": 4.8}, "RigidBodyType": 2},
        {"ReflectObjectID": "Wall", "Position": {"x": 2.6, "y": -1.1}, "Scale": {"x": 4.0, "y": 1.2}, "RigidBodyType": 2},
        {"ReflectObjectID": "Player", "Position": {"x": -3.6, "y": -4.6}},
        {"ReflectObjectID": "Enemy", "Position": {"x": 2.6, "y": -4.6}}]})";
    auto solve = [&](bool bulletsOnly) {
        std::vector<std::string> args{"--solve", "city_1", "--report", "--levels-dir", levels.string()};
        if (bulletsOnly) args.push_back("--bullets-only");
        auto run = testsupport::runGame(args);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
        // lambda returns a bool.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        auto rows = nlohmann::json::parse(run.out, nullptr, false);
        return rows.is_array() && rows.size() == 1u && rows[0]["winnable"] == true;
    };
    // Solving with everything allowed comes first: it shows the level can be won, so the second
    // result comes down to the flag alone.
    EXPECT_TRUE(solve(false));
    EXPECT_FALSE(solve(true));
}

TEST(LevelSolver, AMissingLevelIsReportedAsNotWinnable) {
    testsupport::TempDir dir;
    // The folder exists but is empty, so it is the level that is missing and not the folder.
    fs::create_directories(dir.path() / "levels");
    auto run = testsupport::runGame({"--solve", "city_404", "--report", "--levels-dir", (dir.path() / "levels").string()});
    // A level that cannot be won is a result to report, not a failed run, so the exit code stays
    // 0.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto rows = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_TRUE(rows.is_array() && rows.size() == 1u) << run.out;
    EXPECT_EQ(rows[0]["winnable"], false);
    // Null rather than a number, so that no solution cannot be mistaken for a count of shots.
    EXPECT_TRUE(rows[0]["shots"].is_null());
}

}  // namespace
