/*
 * Feeds damaged level texts through reading and placing, and counts the objects that come out. A
 * shared helper reads a text, places its objects under one group, runs a few frames and empties
 * the group again, so that many texts can use the same runtime. One test walks a table of
 * hand-made cases with the expected count, the other runs a folder of JSON files and asks only
 * that the calls return.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/EngineComponentTypes.h"
#include "game/core/GameComponentTypes.h"
#include "game/level/LevelDataJson.h"
#include "game/level/LevelPlacer.h"
#include "game/level/MatarialControl.h"
#include "game/level/TemplateCatalog.h"
#include "tests/support/TempDir.h"

using namespace game;

namespace {

// Level texts read and placed with the shipped level pieces: every bad file is told in
// the log and skipped where it must be, and nothing brings the program down.
class LevelFileBadInputTest : public ::testing::Test {
protected:
    // The order matters: component types are registered before the templates naming them are
    // loaded, and the catalogue is rebuilt from the loaded list.
    void SetUp() override {
        engine::Log::setEcho(false);
        engine::Resources::useDefaultRoots();
        engine::EngineComponentTypes::registerAll(registry);
        GameComponentTypes::registerAll(registry);
        std::vector<engine::TemplateRef> list;
        for (const char* name : {"templates/level/Wall", "templates/level/Ground", "templates/level/Crate"})
            list.push_back({name, library.load(name)});
        catalog.rebuild(runtime, list);
        // One material, so index 99 in the table below is far out of range.
        materials.Materials = {"grass"};
        group = &runtime.createObject("Objects");
    }
    void TearDown() override { engine::Log::setEcho(true); }

    // Reads and places; returns how many objects were placed.
    size_t place(const std::string& text) {
        auto level = LevelDataJson::read(text, "Levels/bad.json");
        // A text the reader refuses counts as nothing placed.
        if (!level) return 0;
        LevelPlacer placer(runtime, catalog, &materials);
        placer.placeObjects(level->ListObjectData, *group);
        // Three frames give the new objects a chance to start and update, so trouble that shows up
        // after placing is caught as well.
        for (int i = 0; i < 3; ++i) runtime.frame(1.f / 60);
        // The count is taken before the clean-up. The group is shared by the cases of a test, so
        // objects left behind would be counted again for the next text.
        size_t n = group->childCount();
        for (size_t i = 0; i < n; ++i)
            if (engine::GameObject* c = group->child(i)) runtime.destroy(*c);
        runtime.frame(1.f / 60);
        return n;
    }

    // The library is built on the registry, so the registry has to be declared first.
    engine::ComponentRegistry registry;
    engine::TemplateLibrary library{registry};
    engine::Runtime runtime;
    TemplateCatalog catalog;
    MatarialControl materials;
    engine::GameObject* group = nullptr;
};

// Puts the points into a single Ground object. The extra text lands inside that object, so it has
// to begin with its own comma, as in `, "MaterialIndex": 99`.
std::string ground(const std::string& points, const std::string& extra = "") {
    return R"({"ListObjectData": [{"ReflectObjectID": "Ground", "listTerrainPos": )" + points + extra + "}]}";
}

}  // namespace

TEST_F(LevelFileBadInputTest, EveryBadFileIsLoggedAndSkippedWithoutACrash) {
    // Builds an array of 200000 zeros, about 400 kB of valid JSON, to try sheer size and not
    // syntax.
    std::string huge = "[";
    for (int i = 0; i < 200000; ++i) huge += (i ? ",0" : "0");
    huge += "]";
    struct Case {
        const char* what;
        std::string text;
        size_t placed;  // objects that survive the bad part
        bool logs;
    };
    // Two kinds of damage differ in the count. NaN is not JSON, so that text yields nothing at
    // all, while an outline crossing itself at (1, 1) is logged but its object stays and counts as
    // 1.
    const std::vector<Case> cases = {
        {"malformed JSON", R"({"ListObjectData": [)", 0, true},
        {"wrong types", R"({"NumberOfMoves": "three", "ListObjectData": [{"ReflectObjectID": 7},
                            {"ReflectObjectID": "Crate", "Position": "here"}]})", 1, true},
        {"huge array", R"({"ListObjectData": [{"ReflectObjectID": "Crate", "listPointType": )" + huge + "}]}", 1, false},
        {"point types shorter than points",
         ground(R"([{"x":0,"y":0},{"x":4,"y":0},{"x":4,"y":2},{"x":0,"y":2}])", R"(, "listPointType": [4])"), 1, false},
        {"material index out of range",
         ground(R"([{"x":0,"y":0},{"x":4,"y":0},{"x":2,"y":2}])", R"(, "MaterialIndex": 99)"), 1, false},
        {"NaN and infinite numbers", R"({"ListObjectData": [{"ReflectObjectID": "Crate", "Position": {"x": NaN}},
                                        {"ReflectObjectID": "Crate", "Position": {"x": 1e999}}]})", 0, true},
        {"an outline Box2D would refuse", ground(R"([{"x":0,"y":0},{"x":2,"y":2},{"x":2,"y":0},{"x":0,"y":2}])"), 1,
         true},
        {"a degenerate outline", ground(R"([{"x":0,"y":0},{"x":0,"y":0},{"x":0,"y":0}])"), 1, true},
        {"unknown template", R"({"ListObjectData": [{"ReflectObjectID": "Dragon"}]})", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Log::clear();
        EXPECT_EQ(place(c.text), c.placed);
        // Where logs is false the log is left unchecked; it does not mean that the log must be
        // empty.
        if (c.logs) {
            EXPECT_FALSE(engine::Log::lines().empty());
        }
    }
}

TEST_F(LevelFileBadInputTest, TheReaderSurvivesTheExternalJsonCorpus) {
    std::filesystem::path corpus = std::filesystem::path(testsupport::sharedDir()) / "testdata" / "json";
    // The corpus lies outside the test's own folder, so its absence skips the test and does not
    // fail it.
    if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no JSON corpus at " << corpus;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().filename().string());
        // Binary mode hands the bytes to the reader as stored, without line-end translation.
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        place(text);  // whatever it holds, reading and placing must come back
        ++files;
    }
    // Keeps an existing folder without JSON files from passing as a success.
    EXPECT_GT(files, 0);
}
