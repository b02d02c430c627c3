#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/level/LevelDataJson.h"
#include "tests/support/ProcessRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Toolbar buttons in world units: the canvas maps 72 reference pixels to one unit, with
// the view centred on the origin.
struct At {
    float x, y;
};
At button(float px, float py) { return {-5.f + px / 72.f, -80.f / 9.f + py / 72.f}; }
const At kNext = button(400, 1220), kAdd = button(520, 1220), kSave = button(540, 1040), kPlay = button(660, 1040);
const At kShotsUp = button(180, 1040), kBestUp = button(420, 1040);

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Equal texts, or the first line where they part.
::testing::AssertionResult sameText(const std::string& got, const std::string& want) {
    std::istringstream a(got), b(want);
    std::string la, lb;
    for (int line = 1;; ++line) {
        bool ha = static_cast<bool>(std::getline(a, la)), hb = static_cast<bool>(std::getline(b, lb));
        if (!ha && !hb) return ::testing::AssertionSuccess();
        if (ha != hb || la != lb)
            return ::testing::AssertionFailure() << "line " << line << ": \"" << la << "\" instead of \"" << lb << "\"";
    }
}

class LevelEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(levels());
        fs::copy_file(fs::path(testsupport::contentDir()) / "Levels" / "city_1.json", levels() / "city_1.json");
    }
    fs::path levels() const { return dir.path() / "levels"; }
    fs::path level() const { return levels() / "city_1.json"; }

    // Touches: a tap is down and up two frames apart.
    void tap(At at) {
        line(frame_, "down", at);
        line(frame_ + 2, "up", at);
        frame_ += 6;
    }
    void drag(At from, At to) {
        line(frame_, "down", from);
        line(frame_ + 2, "move", {(from.x + to.x) / 2, (from.y + to.y) / 2});
        line(frame_ + 4, "move", to);
        line(frame_ + 6, "up", to);
        frame_ += 10;
    }
    void back() { script_ << frame_++ << " back\n"; }
    void wait(int frames) { frame_ += frames; }
    void line(int frame, const char* what, At at) { script_ << frame << " " << what << " " << at.x << " " << at.y << "\n"; }

    // Runs the editor on city_1 with the touches so far.
    void edit() {
        fs::path script = dir.path() / ("touches" + std::to_string(runs_++) + ".txt");
        std::ofstream(script) << script_.str();
        script_.str("");
        auto run = testsupport::runGame({"--headless", "--edit", "city_1", "--levels-dir", levels().string(), "--frames",
                                         std::to_string(frame_ + 20), "--script", script.string(), "--data-dir",
                                         (dir.path() / "data").string(), "--report"});
        frame_ = 10;
        ASSERT_EQ(run.exitCode, 0) << run.err;
        auto r = nlohmann::json::parse(run.out, nullptr, false);
        ASSERT_TRUE(r.is_object()) << run.out;
        bool saved = false;
        for (const auto& l : r["log"]) saved = saved || l.get<std::string>().rfind("LevelEditor: saved", 0) == 0;
        EXPECT_TRUE(saved) << r["log"].dump();
    }

    testsupport::TempDir dir;
    std::ostringstream script_;
    int frame_ = 10;
    int runs_ = 0;
};

TEST_F(LevelEditorTest, AnAddedAndMovedTemplateAndTheShotCountsAreTheOnlyChangesASaveMakes) {
    auto original = game::LevelDataJson::read(readAll(level()), "city_1");
    ASSERT_TRUE(original);
    tap(kNext);  // Wall -> WallLong -> Crate
    tap(kNext);
    tap(kAdd);  // in the middle of the view
    drag({0, 0}, {1.5f, 2.f});
    tap(kShotsUp);
    tap(kBestUp);
    tap(kSave);
    edit();

    auto saved = game::LevelDataJson::read(readAll(level()), "city_1");
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->ListObjectData.size(), original->ListObjectData.size() + 1);
    const auto& added = saved->ListObjectData.back();
    EXPECT_EQ(added.ReflectObjectID, "Crate");
    EXPECT_NEAR(added.Position.x, 1.5f, 1e-3f);
    EXPECT_NEAR(added.Position.y, 2.f, 1e-3f);
    // Everything else is written back as it was read.
    game::LevelData expected = *original;
    expected.ListObjectData.push_back(added);
    expected.NumberOfMoves = original->NumberOfMoves + 1;
    expected.NumberOfBest = original->NumberOfBest + 1;
    EXPECT_TRUE(sameText(readAll(level()), game::LevelDataJson::write(expected)));

    // Reloaded and saved again untouched, the file stays byte for byte the same.
    std::string once = readAll(level());
    tap(kSave);
    edit();
    EXPECT_TRUE(sameText(readAll(level()), once));
}

TEST_F(LevelEditorTest, PlayTestingComesBackToTheEditWithNothingLost) {
    // A record whose template is not in the list places nothing, yet a save keeps it.
    auto j = nlohmann::json::parse(readAll(level()));
    j["ListObjectData"].push_back({{"ReflectObjectID", "NotATemplate"}, {"Position", {{"x", 1}, {"y", 1}, {"z", 0}}}});
    std::ofstream(level(), std::ios::trunc) << j.dump(2);
    auto original = game::LevelDataJson::read(readAll(level()), "city_1");
    ASSERT_TRUE(original);

    tap(kPlay);
    wait(120);  // the figures fall and the level plays
    back();     // back to the editor
    wait(10);
    tap(kSave);
    edit();
    EXPECT_TRUE(sameText(readAll(level()), game::LevelDataJson::write(*original)));
}

TEST_F(LevelEditorTest, APressSelectsATerrainAndADragNearOneOfItsPointsMovesThatPoint) {
    std::ofstream(level(), std::ios::trunc) << R"({"LevelName": "city_1", "NumberOfMoves": 2, "NumberOfBest": 1,
      "ListObjectData": [{"ReflectObjectID": "Ground", "RigidBodyType": 2, "MaterialIndex": 0,
        "listTerrainPos": [{"x": -3, "y": -6}, {"x": 3, "y": -6}, {"x": 3, "y": -4}, {"x": -3, "y": -4}],
        "listPointType": [4, 4, 4, 4]}]})";
    tap({0.f, -5.f});              // selects the terrain
    drag({2.9f, -4.1f}, {3.f, -3.f});  // its third point
    tap(kSave);
    edit();

    auto saved = game::LevelDataJson::read(readAll(level()), "city_1");
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->ListObjectData.size(), 1u);
    const auto& points = saved->ListObjectData[0].listTerrainPos;
    ASSERT_EQ(points.size(), 4u);
    const float want[4][2] = {{-3, -6}, {3, -6}, {3, -3}, {-3, -4}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(points[i].x, want[i][0], 1e-3f) << i;
        EXPECT_NEAR(points[i].y, want[i][1], 1e-3f) << i;
    }
    EXPECT_NEAR(saved->ListObjectData[0].Position.x, 0.f, 1e-4f);  // the terrain itself stays
}

}  // namespace
