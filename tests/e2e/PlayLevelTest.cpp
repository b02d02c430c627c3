/*
 * Starts the game as a separate process, lets it run for a set number of frames and checks the
 * JSON report it prints at the end. The flags decide what happens in a run: which level opens,
 * where levels are read from, which touches are played and which seed is used. The data folder is
 * a new temp folder in each test, so the stored values in a report come from that one run. The
 * test without a display starts the process directly, because it has to change the environment
 * first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/ProcessRun.h"
#include "tests/support/ReportRun.h"
#include "tests/support/TempDir.h"


TEST(PlayLevel, TheLoadingScreenOpensTheMainMenu) {
    testsupport::TempDir dir;
    auto r = testsupport::runReport({"--headless", "--frames", "10", "--data-dir", dir.str(), "--report"});
    EXPECT_EQ(r["scene"], "MainMenu");
    EXPECT_EQ(r["levelname"], "1");  // no level placed yet
    EXPECT_EQ(r["store"]["preferences"]["sceneNext"], "MainMenu");
    // A fresh install opens the very first level.
    EXPECT_EQ(r["store"]["temp3.es3"]["lvcity_1"], 0);
}

TEST(PlayLevel, ALevelWithoutEnemiesIsWonOnceItSettles) {
    testsupport::TempDir dir;
    // An output stream creates no folders, so this one has to exist before the level file is
    // opened.
    std::filesystem::create_directories(dir.path() / "levels");
    // The unnamed stream is destroyed at the end of this statement, so the level is flushed and
    // closed before the game reads it.
    std::ofstream(dir.path() / "levels" / "city_1.json") << R"({"LevelName": "city_1", "NumberOfMoves": 3,
        "ListObjectData": [{"ReflectObjectID": "Crate", "Position": {"x": 0, "y": -4}}]})";
    auto r = testsupport::runReport({"--headless", "--level", "city_1", "--frames", "600", "--seed", "3", "--data-dir",
                     (dir.path() / "data").string(), "--levels-dir", (dir.path() / "levels").string(), "--report"});
    EXPECT_EQ(r["levelname"], "city_1");
    EXPECT_EQ(r["isWin"], true);
    EXPECT_EQ(r["stars"], 3);
    EXPECT_EQ(r["dialogs"], nlohmann::json::array({"DialogFinish"}));
    EXPECT_EQ(r["store"]["temp3.es3"]["lvcity_1"], 3);
    // A missing key would read as null, which does not equal 0, so this also shows that winning
    // the first level wrote an entry for the second.
    EXPECT_EQ(r["store"]["temp3.es3"]["lvcity_2"], 0);
    EXPECT_EQ(r["store"]["preferences"]["clclclc"], "city_2");
    bool sawStarUpdate = false;
    for (const auto& e : r["events"]) sawStarUpdate = sawStarUpdate || e["event"] == "UpdateStarUI";
    EXPECT_FALSE(sawStarUpdate);  // only leaving a level sends it
}

TEST(PlayLevel, AMissingLevelEndsWithTheEndOfLevels) {
    testsupport::TempDir dir;
    auto r = testsupport::runReport({"--headless", "--level", "city_99", "--frames", "30", "--data-dir", dir.str(), "--report"});
    EXPECT_EQ(r["levelname"], "-1");
    EXPECT_EQ(r["isWin"], false);
    EXPECT_EQ(r["dialogs"], nlohmann::json::array({"DialogEndLevel (Copy)"}));
}

TEST(PlayLevel, AShippedLevelPlacesItsFiguresAndWaitsForTheShots) {
    testsupport::TempDir dir;
    // No script is passed, so nothing is fired and all 3 shots are still there at frame 120.
    auto r = testsupport::runReport({"--headless", "--level", "city_1", "--frames", "120", "--data-dir", dir.str(), "--report"});
    EXPECT_EQ(r["levelname"], "city_1");
    EXPECT_EQ(r["isWin"], false);
    EXPECT_EQ(r["NumberOfMoves"], 3);
    EXPECT_EQ(r["retryShowing"], false);
    for (const auto& line : r["log"]) EXPECT_EQ(line.get<std::string>().find("refused"), std::string::npos) << line;
}

TEST(PlayLevel, WithoutADisplayTheGameSaysSoAndPlaysAShortDemo) {
    testsupport::TempDir dir;
    // env -u removes the variables for the child process alone. Without --headless the game has to
    // find out for itself that there is no display. SDL_VIDEODRIVER goes too, since SDL would take
    // the driver named there.
    auto run = testsupport::runProcess("/usr/bin/env", {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u",
                                                        "SDL_VIDEODRIVER", testsupport::gameBinary(), "--data-dir",
                                                        dir.str()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
    auto r = nlohmann::json::parse(run.out, nullptr, false);
    // With exceptions turned off, bad JSON comes back as a discarded value. Stop here rather than
    // look up fields in it.
    ASSERT_FALSE(r.is_discarded()) << run.out;
    EXPECT_EQ(r["levelname"], "city_1");  // the first level, as the play button starts it
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "demo.png"));
}

TEST(PlayLevel, TheFirstLevelIsWonWithOneScriptedHeadshot) {
    testsupport::TempDir dir;
    const std::string script = std::string(RICOCHET_SOURCE_DIR) + "/tests/e2e/scripts/city_1_headshot.txt";
    auto r = testsupport::runReport({"--headless", "--level", "city_1", "--script", script, "--frames", "830", "--seed", "1",
                     "--data-dir", dir.str(), "--report"});
    EXPECT_EQ(r["isWin"], true);
    EXPECT_EQ(r["playerDie"], false);
    EXPECT_EQ(r["stars"], 3);
    // The level starts with 3 shots and the script uses one.
    EXPECT_EQ(r["NumberOfMoves"], 2);
    EXPECT_EQ(r["kills"]["HEADSHOT"], 1);
    EXPECT_EQ(r["store"]["temp3.es3"]["lvcity_1"], 3);
    EXPECT_EQ(r["store"]["temp3.es3"]["mmm"], 10);  // a headshot pays 10
    EXPECT_EQ(r["store"]["temp3.es3"]["hs"], 1);
    bool shot = false;
    for (const auto& s : r["sounds"]) shot = shot || s["name"] == "shot";
    EXPECT_TRUE(shot);
}

TEST(PlayLevel, TheReportCarriesEveryField) {
    testsupport::TempDir dir;
    auto r = testsupport::runReport({"--headless", "--level", "city_1", "--frames", "30", "--data-dir", dir.str(), "--report"});
    struct Field {
        const char* name;
        nlohmann::json::value_t type;
    };
    using T = nlohmann::json::value_t;
    // Stars are expected to be null because at frame 30 the level is not won yet; the key itself
    // must still be there.
    for (Field f : {Field{"levelname", T::string}, Field{"isWin", T::boolean}, Field{"playerDie", T::boolean},
                    Field{"NumberOfMoves", T::number_integer}, Field{"kills", T::object}, Field{"stars", T::null},
                    Field{"retryShowing", T::boolean}, Field{"dialogs", T::array}, Field{"events", T::array},
                    Field{"sounds", T::array}, Field{"toasts", T::array}, Field{"alerts", T::array},
                    Field{"urls", T::array}, Field{"scores", T::array}, Field{"log", T::array},
                    Field{"scene", T::string}, Field{"store", T::object}}) {
        SCOPED_TRACE(f.name);
        // This has to come before the lookups below: operator[] on a non-const JSON object adds a
        // missing key as null, and a missing "stars" would then pass the type check.
        ASSERT_TRUE(r.contains(f.name));
        // Counts may read back as unsigned; both are whole numbers.
        if (f.type == T::number_integer) EXPECT_TRUE(r[f.name].is_number_integer());
        else EXPECT_EQ(r[f.name].type(), f.type);
    }
    // The causes must be listed even before the first kill: an absent one would read as null and
    // fail against 0.
    for (const char* cause : {"HEADSHOT", "COLLIDER", "BOMB", "BULLET"}) EXPECT_EQ(r["kills"][cause], 0) << cause;
}

// Three real shots into the sky: the level is lost and the retry panel is up.
TEST(PlayLevel, ThreeMissedShotsBringTheRetryPanel) {
    testsupport::TempDir dir;
    const std::string script = std::string(RICOCHET_SOURCE_DIR) + "/tests/e2e/scripts/city_1_three_misses.txt";
    auto r = testsupport::runReport({"--headless", "--level", "city_1", "--script", script, "--frames", "1000", "--seed", "1",
                     "--data-dir", dir.str(), "--report"});
    EXPECT_EQ(r["NumberOfMoves"], 0);
    EXPECT_EQ(r["isWin"], false);
    // A lost level reports null, not 0 stars.
    EXPECT_EQ(r["stars"], nullptr);
    EXPECT_EQ(r["retryShowing"], true);
    EXPECT_EQ(r["dialogs"], nlohmann::json::array({"ResetPanel"}));
    EXPECT_EQ(r["store"]["temp3.es3"]["lvcity_1"], 0);  // opened, never won
    int shots = 0;
    // The comparison adds 1 for a shot event and 0 for another, so the sum is the number of shots
    // fired, matching the 3 that were used up.
    for (const auto& e : r["events"]) shots += e["event"] == "Shot";
    EXPECT_EQ(shots, 3);
}
