/*
 * Runs LevelPlacer on hand-made level records and checks the objects it creates. The fixture
 * writes small JSON templates into a temporary content root, loads them through a TemplateLibrary
 * and rebuilds a TemplateCatalog from the loaded definitions. A record then picks its template by
 * ReflectObjectID, and placing puts a configured copy under one of two parent objects. Some tests
 * run frames to see motion or physics settle, and others pass the placed objects to LevelWriter
 * and compare the records that come back. Component types and the content root have to be set
 * before a template is loaded.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/platform/EngineComponentTypes.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameComponentTypes.h"
#include "engine/platform/PathTerrain.h"
#include "game/level/LevelPlacer.h"
#include "game/level/LevelWriter.h"
#include "game/level/MatarialControl.h"
#include "game/level/ReflectObjectController.h"
#include "game/level/TemplateCatalog.h"
#include "game/level/Terrain2D.h"
#include "tests/support/TempDir.h"

using namespace game;

namespace {

// Members are destroyed in reverse order, so the library goes before the registry it was built
// with, and the temporary directory goes last. The two GameObject pointers only refer to objects
// created by the runtime.
class LevelPlacerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        // The library is built on this registry, so the component types named in the templates are
        // registered before the first load.
        engine::EngineComponentTypes::registerAll(registry);
        GameComponentTypes::registerAll(registry);
        engine::Resources::setContentRoot(dir.str());
        // An ofstream does not create missing directories, so without this step no template file
        // would be written.
        std::filesystem::create_directories(dir.path() / "templates");
        // Mass 4 and gravity scale 0.5 are the values a record without its own must leave in
        // place.
        write("Wall", R"({"name": "Wall", "tag": "Wall", "components": [
            {"type": "ReflectObjectController", "reflectObjectID": "Wall"},
            {"type": "RigidBody2D", "bodyType": 2, "mass": 4, "gravityScale": 0.5},
            {"type": "BoxCollider2D", "size": [1, 1]}]})");
        write("Ground", R"({"name": "Ground", "tag": "terrain", "components": [
            {"type": "ReflectObjectController", "reflectObjectID": "Ground"},
            {"type": "MeshRenderer"}, {"type": "PolygonCollider2D"}, {"type": "Terrain2D"}]})");
        // The controller lists two parts by name, "@Left" and "@Right", so a record has to bring
        // exactly two child positions for them to be used.
        write("Lift", R"({"name": "Lift", "components": [
            {"type": "ReflectObjectController", "reflectObjectID": "Lift", "childrens": ["@Left", "@Right"]}],
            "children": [{"name": "Left"}, {"name": "Right"}]})");
        // The ID differs from the template name in its first letter; records ask for "building",
        // the ID.
        write("Building", R"({"name": "Building", "components": [
            {"type": "ReflectObjectController", "reflectObjectID": "building"}]})");
        write("Plain", R"({"name": "Plain"})");
        // The sprite set here is what a record with no sprite of its own must keep.
        write("Cloud", R"({"name": "Cloud", "components": [
            {"type": "ReflectObjectController", "reflectObjectID": "Cloud"},
            {"type": "UiRect"}, {"type": "UiImage", "sprite": "sprites/cloud"}]})");
        write("Hill", R"({"name": "Hill", "tag": "terrain", "components": [
            {"type": "ReflectObjectController", "reflectObjectID": "Hill"},
            {"type": "MeshRenderer"}, {"type": "PolygonCollider2D"}, {"type": "PathTerrain"}]})");
        engine::TweenManager::of(runtime);
        std::vector<engine::TemplateRef> list;
        for (const char* name : {"Wall", "Ground", "Lift", "Building", "Plain", "Hill", "Cloud"}) {
            auto def = library.load(name);
            // A fatal failure here ends SetUp, and the test body is then skipped, so no test runs
            // with a half-filled catalog.
            ASSERT_TRUE(def) << name;
            list.push_back({name, def});
        }
        catalog.rebuild(runtime, list);
        objects = &runtime.createObject("Objects");
        background = &runtime.createObject("BG");
    }
    void TearDown() override {
        // The content root and the log echo are set through static calls and outlive the fixture,
        // so both are put back for the tests that follow.
        engine::Resources::useDefaultRoots();
        engine::Log::setEcho(true);
    }
    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of the statement
        // and can be loaded right after.
        std::ofstream(dir.path() / "templates" / (name + ".json")) << text;
    }
    testsupport::TempDir dir;
    engine::ComponentRegistry registry;
    engine::TemplateLibrary library{registry};
    engine::Runtime runtime;
    TemplateCatalog catalog;
    engine::GameObject* objects = nullptr;
    engine::GameObject* background = nullptr;
};

// Sets only the ID. The other fields keep their defaults, which the tests use as the case of a
// record that does not say.
ReflectObjectData record(const char* id) {
    ReflectObjectData r;
    r.ReflectObjectID = id;
    return r;
}

}  // namespace

// One call places five records, one of them unknown, and each kind of setting is then checked on
// the copy that received it.
TEST_F(LevelPlacerTest, RecordsBecomePlacedConfiguredCopies) {
    EXPECT_EQ(catalog.entries().size(), 6u);  // "Plain" has no controller
    ReflectObjectData wall = record("Wall");
    wall.Position = {2, -3, 0};
    wall.Angles = {0, 0, 30};
    wall.Scale = {2, 0.5f, 1};
    // Uses the same template as the first wall but overrides body type, mass and gravity, so the
    // checks also show that two copies of one template are configured separately.
    ReflectObjectData heavy = record("Wall");
    heavy.RigidBodyType = 1;
    heavy.body_mass = 9;
    heavy.body_gravity = 2;
    ReflectObjectData ground = record("Ground");
    ground.nodesTerrain2D = {{0, 0, 0}, {4, 0, 0}, {4, 1, 0}, {0, 1, 0}};
    ReflectObjectData lift = record("Lift");
    lift.childrens = {{-5, 1, 0}, {5, 1, 0}};
    LevelPlacer placer(runtime, catalog, nullptr);
    // The unknown ID stands second, so the later records show that placing goes on after a skip.
    // The children are then wall, heavy, ground and lift, at 0 to 3.
    placer.placeObjects({wall, record("Nowhere"), heavy, ground, lift}, *objects);

    // Fatal on a wrong count, because the lines below index the children directly.
    ASSERT_EQ(objects->childCount(), 4u);  // the unknown template was skipped
    engine::GameObject* first = objects->child(0);
    EXPECT_EQ(first->name(), "Wall");
    EXPECT_FLOAT_EQ(first->transform().position().x, 2.f);
    EXPECT_NEAR(first->transform().rotationZ(), 30.f, 1e-4f);
    EXPECT_FLOAT_EQ(first->transform().localScale().x, 2.f);
    // A record without a body type makes even a static template dynamic; 0 keeps mass and gravity.
    auto* body = first->getComponent<engine::RigidBody2D>();
    EXPECT_EQ(body->getBodyType(), engine::BodyType::Dynamic);
    EXPECT_FLOAT_EQ(body->getMass(), 4.f);
    EXPECT_FLOAT_EQ(body->gravityScale, 0.5f);
    auto* second = objects->child(1)->getComponent<engine::RigidBody2D>();
    EXPECT_EQ(second->getBodyType(), engine::BodyType::Kinematic);
    EXPECT_FLOAT_EQ(second->getMass(), 9.f);
    EXPECT_FLOAT_EQ(second->gravityScale, 2.f);
    EXPECT_EQ(objects->child(2)->getComponent<Terrain2D>()->nodes.size(), 4u);
    engine::GameObject* liftObject = objects->child(3);
    // The two child positions go to the listed parts in order: the first, x -5, to Left and the
    // second, x 5, to Right.
    EXPECT_FLOAT_EQ(liftObject->find("Left")->transform().position().x, -5.f);
    EXPECT_FLOAT_EQ(liftObject->find("Right")->transform().position().x, 5.f);
}

// With one position for two parts, none is applied. Left has no offset in its template, so it
// stands at the lift's own x of 1; a partial match would have moved it to -5.
TEST_F(LevelPlacerTest, ChildPositionsApplyOnlyWhenTheCountsMatch) {
    ReflectObjectData lift = record("Lift");
    lift.Position = {1, 0, 0};
    lift.childrens = {{-5, 1, 0}};  // one of two
    LevelPlacer(runtime, catalog, nullptr).placeObjects({lift}, *objects);
    engine::GameObject* placed = objects->child(0);
    EXPECT_FLOAT_EQ(placed->find("Left")->transform().position().x, 1.f);
}

TEST_F(LevelPlacerTest, AListedPartPinnedToTheWorldStaysWhereTheRecordPutsIt) {
    // A switch lever hangs on a hinge to the world and feels no gravity: placed elsewhere by
    // the record, it must keep that place instead of being pulled back to the template's.
    write("Lever", R"({"name": "Lever", "components": [
        {"type": "ReflectObjectController", "reflectObjectID": "Lever", "childrens": ["@Switch"]}],
        "children": [{"name": "Switch", "position": [1.2, 0], "components": [
            {"type": "RigidBody2D", "mass": 0.5, "gravityScale": 0},
            {"type": "BoxCollider2D", "size": [0.5, 0.5]}, {"type": "HingeJoint2D"}]}]})");
    auto def = library.load("Lever");
    ASSERT_TRUE(def);
    // The fixture's catalog was built before this template existed, so the test builds a catalog
    // of its own holding just the lever.
    TemplateCatalog levers;
    levers.rebuild(runtime, {{"Lever", def}});
    ReflectObjectData lever = record("Lever");
    lever.Position = {3, 3, 0};
    // The template has the switch 1.2 to the right of the lever, while the record wants it at (-1,
    // 6). The gap is wide enough for a joint still anchored at the old place to show.
    lever.childrens = {{-1, 6, 0}};
    LevelPlacer(runtime, levers, nullptr).placeObjects({lever}, *objects);
    // One second of simulation gives the hinge time to pull. Checking straight after placing would
    // pass even with a wrong anchor.
    for (int i = 0; i < 60; ++i) runtime.frame(1.f / 60);
    engine::Vec3 at = objects->child(0)->find("Switch")->transform().position();
    EXPECT_NEAR(at.x, -1.f, 0.01f);
    EXPECT_NEAR(at.y, 6.f, 0.01f);
}

// The delay is passed by reference and grows as buildings are placed, so each one starts its drop
// later than the one before.
TEST_F(LevelPlacerTest, BuildingsDropInOneAfterAnother) {
    ReflectObjectData a = record("building");
    a.Position = {0, 2, 0};
    ReflectObjectData b = record("building");
    b.Position = {3, 2, 0};
    float delay = 0.f;
    LevelPlacer(runtime, catalog, nullptr).placeBackground({a, b}, *background, delay);
    // Two buildings bring the delay from 0 to 0.4, which is 0.2 seconds for each if the steps are
    // equal.
    EXPECT_FLOAT_EQ(delay, 0.4f);
    engine::GameObject* first = background->child(0);
    engine::GameObject* second = background->child(1);
    // No frame has run yet, so placing itself lifts the building to 1000; the record's height of 2
    // is where the drop ends.
    EXPECT_FLOAT_EQ(first->transform().localPosition().y, 1000.f);
    for (int i = 0; i < 15; ++i) runtime.frame(1.f / 60);  // 0.25 s
    EXPECT_FLOAT_EQ(first->transform().localPosition().y, 2.f);
    // At 0.25 seconds the first building has landed exactly, while the second is still on its way
    // down. Another 0.25 seconds brings that one to its height as well.
    EXPECT_GT(second->transform().localPosition().y, 2.f);
    for (int i = 0; i < 15; ++i) runtime.frame(1.f / 60);
    EXPECT_FLOAT_EQ(second->transform().localPosition().y, 2.f);
}

TEST_F(LevelPlacerTest, PathTerrainPointsAndMaterialRoundTripThroughTheWriter) {
    MatarialControl materials;
    // The second name carries an "(Instance)" suffix, and the writer must still find index 1 for
    // it.
    materials.Materials = {"grass", "rock (Instance)"};
    ReflectObjectData hill = record("Hill");
    hill.listTerrainPos = {{0, 0}, {6, 0}, {6, 2}, {3, 3}, {0, 2}};
    hill.listPointType = {4, 4, 5, 0, 4};
    // Five points get two directions, and the three missing ones become 100. The radii list has
    // three entries, and the last two points become 0.5.
    hill.listPointDirec = {0, 100};  // shorter lists fall back to the defaults
    hill.listPointRadius = {0, 0, 0.5f};
    hill.MaterialIndex = 1;
    LevelPlacer(runtime, catalog, &materials).placeObjects({hill}, *objects);
    auto* path = objects->child(0)->getComponent<engine::PathTerrain>();
    ASSERT_TRUE(path);
    EXPECT_TRUE(path->isBuilt());
    EXPECT_EQ(path->pointDirections(), (std::vector<int>{0, 100, 100, 100, 100}));
    EXPECT_EQ(path->pointRadii(), (std::vector<float>{0, 0, 0.5f, 0.5f, 0.5f}));

    // The writer gets the same material list that placing used, since an index has a meaning only
    // within one list.
    auto records = LevelWriter::objectRecords(*objects, &materials);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].MaterialIndex, 1);
    EXPECT_EQ(records[0].listPointType, hill.listPointType);
    EXPECT_EQ(records[0].listTerrainPos.size(), 5u);
    // The writer gives the filled lists, so the two directions of the source record come back as
    // five.
    EXPECT_EQ(records[0].listPointDirec.size(), 5u);
}

// The first cloud sets size and colour but no sprite, the second sets only a sprite. Between them
// they show which values come from the record and which stay as the template has them.
TEST_F(LevelPlacerTest, BackgroundPicturesTakeSizeColourAndOnlyANamedSprite) {
    ReflectObjectData kept = record("Cloud");
    kept.width = 300;
    kept.height = 80;
    kept.color = {0.5f, 0.25f, 1.f, 0.75f};
    ReflectObjectData changed = record("Cloud");
    changed.sprite = "sprites/sun";
    float delay = 0.f;
    LevelPlacer(runtime, catalog, nullptr).placeBackground({kept, changed}, *background, delay);
    ASSERT_EQ(background->childCount(), 2u);
    EXPECT_FLOAT_EQ(delay, 0.f);  // only buildings wait their turn

    auto* first = background->child(0)->getComponent<engine::UiImage>();
    auto* second = background->child(1)->getComponent<engine::UiImage>();
    EXPECT_EQ(first->sprite().name, "sprites/cloud");
    EXPECT_EQ(second->sprite().name, "sprites/sun");
    EXPECT_FLOAT_EQ(first->color.g, 0.25f);
    EXPECT_FLOAT_EQ(first->color.a, 0.75f);
    EXPECT_FLOAT_EQ(second->color.r, 1.f);  // the record's default white
    // The record's width and height arrive as the size of the UiRect, not as a scale on the
    // transform.
    engine::Vec2 size = background->child(0)->getComponent<engine::UiRect>()->size();
    EXPECT_FLOAT_EQ(size.x, 300.f);
    EXPECT_FLOAT_EQ(size.y, 80.f);

    // The writer gives back what placing set; it never writes a sprite.
    auto records = LevelWriter::backgroundRecords(*background);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_FLOAT_EQ(records[0].width, 300.f);
    EXPECT_FLOAT_EQ(records[0].height, 80.f);
    EXPECT_FLOAT_EQ(records[0].color.b, 1.f);
    EXPECT_FLOAT_EQ(records[0].color.a, 0.75f);
    EXPECT_EQ(records[1].sprite, "");
}
