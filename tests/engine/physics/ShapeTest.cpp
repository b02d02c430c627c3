/*
 * These tests check what the world does with collider shapes: which it turns down, whether a
 * failed change leaves the old shape working, and how many fixtures an accepted one becomes. Cases
 * are built as tables of definitions and run against one body, so a case must not leave anything
 * behind that would disturb the next. Refusals are observed through a null id or false result,
 * together with log or error text.
 */
#include <cmath>
#include <limits>

#include "tests/engine/physics/PhysicsTestWorld.h"

using namespace engine;

namespace {

struct BadShape {
    const char* name;
    ColliderDef def;
};

ColliderDef polygon(std::vector<Vec2> pts) {
    ColliderDef d;
    d.shape = ColliderShape::Polygon;
    d.points = std::move(pts);
    return d;
}

}  // namespace

// Debian's Box2D aborts on a shape it cannot take; each of these is refused before it gets
// there, with a line in the log, and the world goes on.
TEST_F(PhysicsTest, DegenerateShapesAreRefusedWithALogLineAndNoAbort) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<BadShape> cases;
    cases.push_back({"collinear outline", polygon({{0.f, 0.f}, {1.f, 1.f}, {2.f, 2.f}, {3.f, 3.f}})});
    cases.push_back({"two points", polygon({{0.f, 0.f}, {1.f, 0.f}})});
    cases.push_back({"repeated point", polygon({{0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}})});
    cases.push_back({"NaN point", polygon({{0.f, 0.f}, {1.f, 0.f}, {nan, 1.f}})});
    // In this order the side from (0,0) to (1,1) crosses the one from (1,0) to (0,1) at (0.5,
    // 0.5).
    cases.push_back({"self-crossing bow tie", polygon({{0.f, 0.f}, {1.f, 1.f}, {1.f, 0.f}, {0.f, 1.f}})});
    cases.push_back({"sliver", polygon({{0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.00001f}})});
    ColliderDef box;
    box.size = {0.f, 1.f};
    cases.push_back({"flat box", box});
    box.size = {1.f, 1.f};
    // The size is valid again here, so only the scale can cause the refusal.
    box.pose.scale = {0.f, 0.f};
    cases.push_back({"box scaled to nothing", box});
    ColliderDef circle;
    circle.shape = ColliderShape::Circle;
    circle.radius = 0.f;
    cases.push_back({"circle of radius 0", circle});
    circle.radius = std::numeric_limits<float>::infinity();
    cases.push_back({"infinite circle", circle});
    ColliderDef capsule;
    capsule.shape = ColliderShape::Capsule;
    capsule.size = {0.f, 2.f};
    cases.push_back({"capsule of width 0", capsule});
    ColliderDef edge;
    edge.shape = ColliderShape::Edge;
    edge.points = {{1.f, 1.f}, {1.f, 1.0001f}};
    cases.push_back({"edge shorter than the slop", edge});

    BodyId b = makeBody(BodyType::Dynamic, {0.f, 0.f});
    for (const BadShape& c : cases) {
        // Cleared per case, so that the word "refused" has to come from this shape and not the one
        // before.
        Log::clear();
        EXPECT_TRUE(world.addCollider(b, c.def).isNull()) << c.name;
        EXPECT_TRUE(logged("refused")) << c.name;
        std::string error;
        ColliderDef disabled = c.def;
        disabled.enabled = false;  // refused even before anything would be built
        EXPECT_TRUE(world.addCollider(b, disabled, &error).isNull()) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    // A refusal must leave no half-made collider on the body, and a step with the bare body must
    // still give finite numbers.
    EXPECT_TRUE(world.collidersOf(b).empty());
    world.step();
    EXPECT_TRUE(world.position(b).isFinite());
}

TEST_F(PhysicsTest, RefusedReshapeKeepsTheColliderAsItWas) {
    BodyId b = makeBody(BodyType::Static, {0.f, 0.f});
    ColliderId c = addBox(b, {2.f, 2.f});
    ColliderPose squashed;
    squashed.scale = {1.f, 0.f};
    std::string error;
    EXPECT_FALSE(world.setColliderPose(c, squashed, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(world.fixtureCount(c), 1);
    // The 2 by 2 box reaches 1 from its centre, so a probe at 0.9 still touches the old shape.
    // Doubled, it reaches 2, and the probe at 1.9 below can only touch the new one.
    EXPECT_EQ(world.overlapCircle({0.9f, 0.9f}, 0.05f), c);

    ColliderPose doubled;
    doubled.scale = {2.f, 2.f};
    EXPECT_TRUE(world.setColliderPose(c, doubled));
    EXPECT_EQ(world.overlapCircle({1.9f, 1.9f}, 0.05f), c);
}

namespace {

struct FixtureCase {
    const char* name;
    ColliderDef def;
    int fixtures;
};

}  // namespace

TEST_F(PhysicsTest, ShapesBuildTheExpectedFixtures) {
    std::vector<FixtureCase> cases;
    ColliderDef capsule;
    capsule.shape = ColliderShape::Capsule;
    capsule.size = {1.f, 3.f};
    cases.push_back({"capsule: a box and two circles", capsule, 3});
    // With height equal to width there is no straight part left between the round ends, so one
    // circle is enough.
    capsule.size = {1.f, 1.f};
    cases.push_back({"round capsule: one circle", capsule, 1});
    ColliderDef edge;
    edge.shape = ColliderShape::Edge;
    edge.points = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}};
    cases.push_back({"open edge of two segments", edge, 2});
    // Closing adds the segment from (1,1) back to (0,0).
    edge.loop = true;
    cases.push_back({"closed edge of three segments", edge, 3});
    std::vector<Vec2> ring;
    for (int i = 0; i < 16; ++i) {
        const float a = 2.f * 3.14159265f * float(i) / 16.f;
        ring.push_back({std::cos(a), std::sin(a)});
    }
    // A 16-gon is worth 14 triangles and a piece of 8 corners covers 6 of them, so 3 pieces are
    // the fewest possible.
    cases.push_back({"convex 16-gon: pieces of at most 8", polygon(ring), 3});
    // The ring was made counter-clockwise; reversed, it must be accepted and split just as well.
    std::reverse(ring.begin(), ring.end());
    cases.push_back({"the same, clockwise", polygon(ring), 3});

    BodyId b = makeBody(BodyType::Dynamic, {0.f, 0.f});
    for (const FixtureCase& c : cases) {
        ColliderId id = world.addCollider(b, c.def);
        ASSERT_FALSE(id.isNull()) << c.name;
        EXPECT_EQ(world.fixtureCount(id), c.fixtures) << c.name;
        world.removeCollider(id);
    }
}
