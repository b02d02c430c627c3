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

class LevelLeftAlone : public ::testing::TestWithParam<std::string> {};

// Ten seconds without a touch (past a fuse's five and the settling): nothing dies and the
// level is neither won nor lost, so its shots are what wins it.
TEST_P(LevelLeftAlone, NeitherWinsNorLosesByItself) {
    testsupport::TempDir dir;
    auto flags = replayFlags(solutionsDir() / (GetParam() + ".txt"));
    auto script = std::find(flags.begin(), flags.end(), "--script");
    ASSERT_NE(script, flags.end());
    flags.erase(script, script + 2);
    auto frames = std::find(flags.begin(), flags.end(), "--frames");
    ASSERT_NE(frames, flags.end());
    *(frames + 1) = "600";
    flags.insert(flags.end(), {"--report", "--data-dir", dir.str()});
    auto run = testsupport::runGame(flags);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto r = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_TRUE(r.is_object()) << run.out;
    EXPECT_EQ(r["isWin"], false);
    EXPECT_EQ(r["playerDie"], false);
    for (const auto& [cause, count] : r["kills"].items()) EXPECT_EQ(count, 0) << cause;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelLeftAlone, ::testing::ValuesIn(solutionNames()),
                         [](const auto& p) { return p.param; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LevelLeftAlone);

// The level names of every map in the main scene's catalogue that has levels: casual and
// mission maps count from 1, the hostage map from 0, each up to its LevelNumber.
std::vector<std::string> catalogueLevels() {
    std::ifstream in(fs::path(testsupport::contentDir()) / "scenes" / "MainMenu.json");
    auto scene = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> levels;
    if (scene.is_discarded()) return levels;
    std::vector<const nlohmann::json*> open{&scene};
    while (!open.empty()) {
        const nlohmann::json* node = open.back();
        open.pop_back();
        if (node->is_object() && node->value("type", "") == "MapManager") {
            auto add = [&](const nlohmann::json& map, int from) {
                for (int k = from; k <= map.value("LevelNumber", 0); ++k)
                    levels.push_back(map.value("LevelGroupName", "") + "_" + std::to_string(k));
            };
            for (const auto& m : node->value("listCalsual", nlohmann::json::array())) add(m, 1);
            for (const auto& m : node->value("listMision", nlohmann::json::array())) add(m, 1);
            if (node->contains("Hostage")) add((*node)["Hostage"], 0);
            return levels;
        }
        if (node->is_structured())
            for (const auto& child : *node) open.push_back(&child);
    }
    return levels;
}

// Each level of every map the catalogue announces with levels has its winning script.
TEST(ShippedSolutions, EveryCatalogueLevelHasOne) {
    auto names = solutionNames();
    auto levels = catalogueLevels();
    for (const char* known : {"city_12", "spy_12", "hostage_0", "cowboy_5"})
        EXPECT_NE(std::find(levels.begin(), levels.end(), known), levels.end()) << "the catalogue lost " << known;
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
