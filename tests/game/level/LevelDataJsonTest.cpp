/*
 * Checks that level records come through writing and reading as JSON text unchanged, and how the
 * reader and the level folder lookup treat poor input. One hand-filled level goes through write
 * and read, and the two sides are then compared field by field. Hand-written texts with unknown
 * keys, wrong types or broken syntax follow, judged by the returned level and by the number of log
 * lines. The log and the levels folder are static state shared by the whole process, so the tests
 * that change them set them again at the end.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "game/level/LevelDataJson.h"
#include "game/level/LevelSource.h"
#include "tests/support/TempDir.h"

using namespace game;

namespace {

// The Wall fills the lists and the action, the Enemy leaves them at their defaults, and the Sky
// carries the background fields. Between them they cover full and empty lists on the way through
// the text.
LevelData sampleLevel() {
    LevelData level;
    level.LevelName = "12";
    level.NumberOfMoves = 4;
    level.NumberOfBest = 2;
    ReflectObjectData wall;
    wall.ReflectObjectID = "Wall";
    wall.Position = {1.5f, -2.25f, 0.f};
    wall.Angles = {0, 0, 33.3f};
    wall.Scale = {2, 1, 1};
    wall.RigidBodyType = 2;
    wall.body_mass = 3.f;
    wall.childrens = {{0.1f, 0.2f, 0.f}, {-1, 2, 0}};
    // Three points, and the type, direction and radius lists below hold three entries too, one per
    // point.
    wall.listTerrainPos = {{0, 0}, {4, 0}, {4, 1}};
    wall.listPointType = {4, 5, 0};
    wall.listPointDirec = {0, 1, 2};
    wall.listPointRadius = {0.f, 0.5f, 0.f};
    // These values are matched by position, so reordering the members of ActionData would change
    // what they mean here.
    wall.ActionData = {1, {3, 4, 0}, 2.f, 0.5f, -1, 1, 6};
    level.ListObjectData.push_back(wall);
    ReflectObjectData enemy;  // all defaults, empty lists and an all-default ActionData
    enemy.ReflectObjectID = "Enemy";
    enemy.canSkill = true;
    level.ListObjectData.push_back(enemy);
    ReflectObjectData bg;
    bg.ReflectObjectID = "Sky";
    bg.color = {0.2f, 0.4f, 0.6f, 0.8f};
    bg.width = 720;
    bg.height = 1280;
    bg.tilePixed = 2.5f;
    bg.nodesTerrain2D = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    level.ListBGData.push_back(bg);
    return level;
}

// Number lists are compared whole, vector lists by length, and childrens also by x. Floats are
// compared exactly, so the text has to carry enough digits for a value such as 33.3f, which has no
// exact binary form, to come back as the same float.
void expectSame(const ReflectObjectData& a, const ReflectObjectData& b) {
    EXPECT_EQ(a.ReflectObjectID, b.ReflectObjectID);
    EXPECT_EQ(a.Position.x, b.Position.x);
    EXPECT_EQ(a.Position.y, b.Position.y);
    EXPECT_EQ(a.Angles.z, b.Angles.z);
    EXPECT_EQ(a.Scale.x, b.Scale.x);
    EXPECT_EQ(a.color.r, b.color.r);
    EXPECT_EQ(a.color.a, b.color.a);
    EXPECT_EQ(a.sprite, b.sprite);
    EXPECT_EQ(a.tilePixed, b.tilePixed);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.canSkill, b.canSkill);
    EXPECT_EQ(a.RigidBodyType, b.RigidBodyType);
    EXPECT_EQ(a.body_mass, b.body_mass);
    EXPECT_EQ(a.nodesTerrain2D.size(), b.nodesTerrain2D.size());
    EXPECT_EQ(a.childrens.size(), b.childrens.size());
    // A failed size check above does not stop the function, so the loop is bounded by both lists.
    for (size_t i = 0; i < a.childrens.size() && i < b.childrens.size(); ++i)
        EXPECT_EQ(a.childrens[i].x, b.childrens[i].x);
    EXPECT_EQ(a.listTerrainPos.size(), b.listTerrainPos.size());
    EXPECT_EQ(a.listPointType, b.listPointType);
    EXPECT_EQ(a.listPointDirec, b.listPointDirec);
    EXPECT_EQ(a.listPointRadius, b.listPointRadius);
    EXPECT_EQ(a.ActionData.ActionType, b.ActionData.ActionType);
    EXPECT_EQ(a.ActionData.EndValue.y, b.ActionData.EndValue.y);
    EXPECT_EQ(a.ActionData.ActionTime, b.ActionData.ActionTime);
    EXPECT_EQ(a.ActionData.ActionDelay, b.ActionData.ActionDelay);
    EXPECT_EQ(a.ActionData.loop, b.ActionData.loop);
    EXPECT_EQ(a.ActionData.loopType, b.ActionData.loopType);
    EXPECT_EQ(a.ActionData.ease, b.ActionData.ease);
}

}  // namespace

TEST(LevelDataJson, WrittenFileReadsBackToTheSameRecords) {
    LevelData level = sampleLevel();
    std::string text = LevelDataJson::write(level);
    // Surrounding white space and line breaks do not stop the reader.
    auto back = LevelDataJson::read("\n  \r\n" + text + "\n\n ", "test");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->LevelName, "12");
    EXPECT_EQ(back->NumberOfMoves, 4);
    EXPECT_EQ(back->NumberOfBest, 2);
    // The size checks are fatal because the indexing below would run past the end of a shorter
    // list.
    ASSERT_EQ(back->ListObjectData.size(), 2u);
    ASSERT_EQ(back->ListBGData.size(), 1u);
    for (size_t i = 0; i < 2; ++i) expectSame(back->ListObjectData[i], level.ListObjectData[i]);
    expectSame(back->ListBGData[0], level.ListBGData[0]);
    // Fields are written in record order.
    EXPECT_LT(text.find("\"LevelName\""), text.find("\"NumberOfMoves\""));
    EXPECT_LT(text.find("\"ReflectObjectID\""), text.find("\"listPointRadius\""));
}

TEST(LevelDataJson, MissingKeysKeepDefaultsAndBadValuesAreLogged) {
    engine::Log::setEcho(false);
    // The line count checked below is right only if the log starts empty.
    engine::Log::clear();
    auto level = LevelDataJson::read(
        R"({"ListObjectData": [{"ReflectObjectID": "Box", "Unknown": 5, "Scale": {"x": 2},
                                 "body_mass": "heavy", "ActionData": {"loop": -1}}],
            "NumberOfMoves": 2.0, "Extra": [1, 2]})",
        "Levels/x.json");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->LevelName, "1");
    // The text gives 2.0, which the integer field takes as 2.
    EXPECT_EQ(level->NumberOfMoves, 2);
    EXPECT_EQ(level->NumberOfBest, 1);
    ASSERT_EQ(level->ListObjectData.size(), 1u);
    const auto& box = level->ListObjectData[0];
    EXPECT_EQ(box.Scale.x, 2.f);
    EXPECT_EQ(box.Scale.y, 1.f);  // a partial vector keeps the other defaults
    // "heavy" is no number, so the field keeps its default of 0.
    EXPECT_EQ(box.body_mass, 0.f);
    EXPECT_EQ(box.ActionData.loop, -1);
    EXPECT_EQ(box.ActionData.loopType, 1);
    EXPECT_EQ(box.ActionData.ActionTime, 1.f);
    // Unknown and Extra are passed over in silence, so the single line belongs to body_mass and
    // names its path inside the text.
    ASSERT_EQ(engine::Log::lines().size(), 1u);
    EXPECT_NE(engine::Log::lines()[0].find("Levels/x.json: /ListObjectData/0/body_mass"), std::string::npos)
        << engine::Log::lines()[0];

    for (const char* broken : {"", "   ", "[1, 2]", "{\"LevelName\": ", "{} trailing"}) {
        SCOPED_TRACE(broken);
        engine::Log::clear();
        EXPECT_FALSE(LevelDataJson::read(broken, "Levels/b.json"));
        // One refused text gives one line, also when it is empty or when something follows a
        // complete object.
        EXPECT_EQ(engine::Log::lines().size(), 1u);
    }
    engine::Log::setEcho(true);
}

TEST(LevelSource, NamesAreConfinedToTheLevelsFolder) {
    engine::Log::setEcho(false);
    testsupport::TempDir dir;
    std::ofstream(dir.path() / "5.json") << R"({"LevelName": "5", "NumberOfMoves": 7})";
    std::ofstream(dir.path() / "secret.json") << "{}";
    std::filesystem::create_directories(dir.path() / "sub");
    // The folder is sub, one step below secret.json, so "../secret" points at a file that does
    // exist and the refusal must come from the name.
    LevelSource::setLevelsFolder(dir.str() + "/sub");
    for (const char* name : {"../secret", "..", "a/b", "/etc/passwd", "", "x\\y"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(LevelSource::text(name));
    }
    LevelSource::setLevelsFolder(dir.str());
    auto level = LevelSource::load("5");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->NumberOfMoves, 7);
    // A well-formed name without a file behind it also gives an empty result.
    EXPECT_FALSE(LevelSource::load("6"));
    LevelSource::setLevelsFolder("");
    engine::Log::setEcho(true);
}
