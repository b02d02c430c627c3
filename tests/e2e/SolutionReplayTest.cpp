#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/ProcessRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

fs::path solutionsDir() { return fs::path(testsupport::contentDir()) / "Levels" / "solutions"; }

std::vector<std::string> solutionNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(solutionsDir(), ec))
        if (e.path().extension() == ".txt") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The first line of a winning script is the command that replays it:
// "# ricochet --headless --level L --mode M --seed S --frames N --script L.txt".
std::vector<std::string> replayFlags(const fs::path& script) {
    std::ifstream in(script);
    std::string first;
    std::getline(in, first);
    std::istringstream words(first);
    std::vector<std::string> flags;
    std::string w;
    words >> w >> w;  // "#" and the program
    while (words >> w) flags.push_back(w);
    if (flags.size() >= 2 && flags[flags.size() - 2] == "--script") flags.back() = script.string();
    return flags;
}

class ShippedSolution : public ::testing::TestWithParam<std::string> {};

// Every winning script the solver found, checked in beside the levels, still wins: a
// change to the physics, the weapons or a level that breaks a level fails here.
TEST_P(ShippedSolution, ReplaysToAWin) {
    testsupport::TempDir dir;
    fs::path script = solutionsDir() / (GetParam() + ".txt");
    auto flags = replayFlags(script);
    ASSERT_NE(std::find(flags.begin(), flags.end(), "--frames"), flags.end()) << script;
    flags.insert(flags.end(), {"--report", "--data-dir", dir.str()});
    auto run = testsupport::runGame(flags);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto r = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_TRUE(r.is_object()) << run.out;
    EXPECT_EQ(r["levelname"], GetParam());
    EXPECT_EQ(r["isWin"], true);
    EXPECT_EQ(r["playerDie"], false);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedSolution, ::testing::ValuesIn(solutionNames()),
                         [](const auto& p) { return p.param; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ShippedSolution);

// Each level of the casual maps and of the hostage map has its winning script.
TEST(ShippedSolutions, EveryCatalogueLevelHasOne) {
    auto names = solutionNames();
    std::vector<std::string> levels;
    for (int k = 1; k <= 12; ++k) levels.push_back("city_" + std::to_string(k));
    for (int k = 1; k <= 12; ++k) levels.push_back("spy_" + std::to_string(k));
    for (int k = 0; k <= 7; ++k) levels.push_back("hostage_" + std::to_string(k));
    for (const auto& level : levels)
        EXPECT_NE(std::find(names.begin(), names.end(), level), names.end()) << level << " has no winning script";
}

}  // namespace

namespace {

// Fixed steps and one seeded generator: the same script gives the same game, shot by shot.
// The internet clock's answer is left out; it arrives whenever the network answers.
TEST(ShippedSolutions, ReplayingTwiceGivesTheSameGame) {
    auto names = solutionNames();
    ASSERT_FALSE(names.empty());
    const std::string level = std::find(names.begin(), names.end(), "city_5") != names.end() ? "city_5" : names.front();
    auto once = [&] {
        testsupport::TempDir dir;
        auto flags = replayFlags(solutionsDir() / (level + ".txt"));
        flags.insert(flags.end(), {"--report", "--data-dir", dir.str()});
        auto r = nlohmann::json::parse(testsupport::runGame(flags).out, nullptr, false);
        nlohmann::json events = nlohmann::json::array();
        for (const auto& e : r["events"])
            if (e["event"] != "UpdateTime") events.push_back(e);
        return nlohmann::json{{"events", events}, {"sounds", r["sounds"]}, {"kills", r["kills"]},
                              {"NumberOfMoves", r["NumberOfMoves"]}, {"stars", r["stars"]}};
    };
    auto first = once();
    EXPECT_FALSE(first["sounds"].empty());
    EXPECT_EQ(first, once());
}

}  // namespace
