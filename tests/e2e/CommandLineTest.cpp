/*
 * Runs the game as a separate process with different flags and judges it by its exit code, its two
 * output streams and the files it leaves in its data folder. The tests share no state, and each
 * one that needs files makes its own temporary folder. JSON output is parsed with exceptions
 * turned off, so malformed text becomes a discarded value that an assertion can report along with
 * the output itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <nlohmann/json.hpp>

#include "tests/support/ProcessRun.h"
#include "tests/support/TempDir.h"

using testsupport::runGame;

TEST(CommandLine, HelpAndVersionPrintAndSucceed) {
    auto help = runGame({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    EXPECT_NE(help.out.find("--data-dir"), std::string::npos);

    auto version = runGame({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test; a match further on gives npos.
    EXPECT_EQ(version.out.rfind("ricochet ", 0), 0u) << version.out;
}

TEST(CommandLine, BadFlagsPrintUsageAndExitTwo) {
    // Each entry is wrong in one way: an unknown flag, a count that is no number or is negative,
    // an unknown mode, a script that does not exist, or a bad size. 10x10 is well formed and must
    // still be refused.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--headless", "--frames", "many"},
        {"--headless", "--frames", "-3"},
        {"--level", "1", "--mode", "arcade"},
        {"--script", "/nonexistent/touches.txt"},
        {"--size", "big"},
        {"--size", "10x10"},
        {"--size", "540x960x2"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.front());
        auto run = runGame(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("Usage:"), std::string::npos) << run.err;
    }
}

TEST(CommandLine, UnusableDataFolderIsOneErrorLineAndExitOne) {
    testsupport::TempDir dir;
    // The unnamed stream closes at the end of this statement, so the file is on disk before the
    // game starts.
    std::ofstream(dir.path() / "plain-file") << "x";
    const std::vector<std::string> folders = {
        (dir.path() / "plain-file").string(),            // a file, not a folder
        (dir.path() / "plain-file" / "inside").string(),  // cannot be created
        "/proc/ricochet-cannot-be-here",
    };
    for (const auto& folder : folders) {
        SCOPED_TRACE(folder);
        auto run = runGame({"--headless", "--frames", "1", "--data-dir", folder});
        EXPECT_EQ(run.exitCode, 1);
        // This must come before the newline check: on an empty string find gives npos and size() -
        // 1 wraps to the same value, so silence would pass as one line.
        ASSERT_FALSE(run.err.empty());
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "exactly one line: " << run.err;
        // Only the part before the last slash is looked for, so the message may name the folder or
        // its parent: for the /proc entry, "/proc" is enough.
        EXPECT_NE(run.err.find(folder.substr(0, folder.rfind('/'))), std::string::npos);
    }
}

TEST(CommandLine, HeadlessFramesRunAndReport) {
    testsupport::TempDir dir;
    auto run = runGame({"--headless", "--frames", "30", "--seed", "7", "--data-dir", dir.str(), "--report"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto report = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << run.out;
    EXPECT_EQ(report["frames"], 30);
    EXPECT_TRUE(report["store"].is_object());
    EXPECT_TRUE(report["events"].is_array());
    EXPECT_TRUE(report["sounds"].is_array());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "temp3.es3"));
}

TEST(CommandLine, ListTemplatesGivesTagsComponentsAndColliderBounds) {
    auto run = runGame({"--list-templates"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto list = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_TRUE(list.is_array()) << run.out;
    bool sawWall = false;
    for (const auto& t : list) {
        ASSERT_TRUE(t.contains("id") && t.contains("tag") && t.contains("tags") && t.contains("components"));
        if (t["id"] != "templates/level/Wall") continue;
        sawWall = true;
        EXPECT_EQ(t["tag"], "Wall");
        ASSERT_TRUE(t["bounds"].is_array());
        EXPECT_NEAR(t["bounds"][0].get<double>(), -0.5, 0.02);
        EXPECT_NEAR(t["bounds"][3].get<double>(), 0.5, 0.02);
    }
    // Without this flag a list with no wall in it would skip the checks above and still pass.
    EXPECT_TRUE(sawWall);
}

// The list is what a level writer works from: each template a level record can name shows
// its name, the main scene's level manager holds exactly those, and a level naming every
// one of them plays.
TEST(CommandLine, TheTemplateListIsWhatLevelFilesCanName) {
    auto run = runGame({"--list-templates"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto list = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_TRUE(list.is_array()) << run.out;
    std::set<std::string> placeable;
    std::string records;
    float x = -30.f;
    // One pass builds both sides of the test: the names to compare with the scene, and a level
    // record for each of those names.
    for (const auto& t : list) {
        for (const char* key : {"id", "tag", "tags", "components", "bounds", "ReflectObjectID"})
            EXPECT_TRUE(t.contains(key)) << t["id"] << " has no " << key;
        // A template whose ReflectObjectID is not a string cannot be named by a level, so it goes
        // into neither the set nor the level.
        if (!t["ReflectObjectID"].is_string()) continue;
        // The prefix gives the id the form used by the scene's listObject entries; the sets could
        // not match without it.
        placeable.insert("template:" + t["id"].get<std::string>());
        // dump() writes the id with its JSON quotes. The records stand 4 units apart, at x = -30,
        // -26, -22 and so on, rather than all on one point.
        records += std::string(records.empty() ? "" : ",") + R"({"ReflectObjectID": )" + t["ReflectObjectID"].dump() +
                   R"(, "Position": {"x": )" + std::to_string(x) + R"(, "y": 0, "z": 0}})";
        x += 4.f;
    }
    // Two empty sets would compare equal below, so an empty list has to fail here.
    EXPECT_FALSE(placeable.empty());

    std::ifstream in(std::string(RICOCHET_SOURCE_DIR) + "/content/scenes/MainMenu.json");
    auto scene = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(scene.is_discarded());
    std::set<std::string> listed;
    // Walks the whole scene tree, since the level manager may sit at any depth. It is a
    // std::function because a lambda held in auto could not call itself by name.
    std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& j) {
        if (j.is_object()) {
            if (j.value("type", "") == "LevelManager" && j.contains("listObject"))
                for (const auto& name : j["listObject"]) listed.insert(name.get<std::string>());
            for (const auto& [key, value] : j.items()) visit(value);
        } else if (j.is_array()) {
            for (const auto& value : j) visit(value);
        }
    };
    visit(scene);
    EXPECT_EQ(listed, placeable);

    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "levels");
    std::ofstream(dir.path() / "levels" / "city_1.json")
        << R"({"LevelName": "city_1", "NumberOfMoves": 3, "ListObjectData": [)" << records << "]}";
    auto play = runGame({"--headless", "--level", "city_1", "--frames", "30", "--data-dir", (dir.path() / "data").string(),
                         "--levels-dir", (dir.path() / "levels").string(), "--report"});
    ASSERT_EQ(play.exitCode, 0) << play.err;
    auto report = nlohmann::json::parse(play.out, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << play.out;
    EXPECT_EQ(report["levelname"], "city_1");
    for (const auto& line : report["log"]) EXPECT_EQ(line.get<std::string>().find("refused"), std::string::npos) << line;
}
