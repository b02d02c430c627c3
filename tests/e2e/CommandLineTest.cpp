#include <gtest/gtest.h>

#include <fstream>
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
    EXPECT_EQ(version.out.rfind("ricochet ", 0), 0u) << version.out;
}

TEST(CommandLine, BadFlagsPrintUsageAndExitTwo) {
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
        ASSERT_FALSE(run.err.empty());
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "exactly one line: " << run.err;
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
    EXPECT_TRUE(sawWall);
}
