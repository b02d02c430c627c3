#include <cmath>

#include "tests/engine/physics/PhysicsTestWorld.h"

using namespace engine;

namespace {

struct ForceCase {
    float mass;
    Vec2 force;
};

}  // namespace

// A force acts for exactly the next step: dv = F * 0.02 / m, and nothing is left for the
// step after it.
TEST_F(PhysicsTest, ForceForOneStepChangesVelocityByImpulseOverMass) {
    for (ForceCase c : {ForceCase{1.f, {50.f, 0.f}}, ForceCase{2.5f, {0.f, 300.f}}, ForceCase{0.2f, {-7.f, 3.f}},
                        ForceCase{40.f, {3000.f, -1200.f}}}) {
        BodyId b = makeBody(BodyType::Dynamic, {0.f, 10.f}, c.mass);
        addBox(b, {1.f, 1.f});
        world.setGravityScale(b, 0.f);
        world.addForce(b, c.force);
        world.step();
        const Vec2 expected = c.force * (0.02f / c.mass);
        EXPECT_NEAR(world.velocity(b).x, expected.x, 1e-4f * (1.f + std::fabs(expected.x))) << "mass " << c.mass;
        EXPECT_NEAR(world.velocity(b).y, expected.y, 1e-4f * (1.f + std::fabs(expected.y))) << "mass " << c.mass;
        world.step();
        EXPECT_NEAR(world.velocity(b).x, expected.x, 1e-4f * (1.f + std::fabs(expected.x))) << "force cleared";
        world.destroyBody(b);
    }
}

TEST_F(PhysicsTest, ForceAtPointTurnsAndWakesButMovesNoStaticOrKinematicBody) {
    BodyId b = makeBody(BodyType::Dynamic, {0.f, 0.f}, 2.f);
    addBox(b, {1.f, 1.f});
    world.setGravityScale(b, 0.f);
    world.setAwake(b, false);
    world.addForceAtPoint(b, {0.f, 100.f}, {0.5f, 0.f});  // push up at the right edge: counter-clockwise
    EXPECT_TRUE(world.isAwake(b));
    world.step();
    EXPECT_NEAR(world.velocity(b).y, 100.f * 0.02f / 2.f, 1e-4f);
    EXPECT_GT(world.angularVelocity(b), 0.f);

    for (BodyType t : {BodyType::Static, BodyType::Kinematic}) {
        BodyId still = makeBody(t, {5.f, 0.f});
        addBox(still, {1.f, 1.f});
        world.addForce(still, {1000.f, 1000.f});
        world.addForceAtPoint(still, {1000.f, 0.f}, {5.f, 3.f});
        world.addTorque(still, 50.f);
        world.step();
        EXPECT_EQ(world.velocity(still), Vec2{});
        EXPECT_EQ(world.angularVelocity(still), 0.f);
        EXPECT_EQ(world.position(still), (Vec2{5.f, 0.f}));
    }
}

// Box2D works the mass out again from the shapes whenever fixtures or the type change; the
// configured mass must come back each time. Checked through what the solver does with it.
TEST_F(PhysicsTest, ConfiguredMassSurvivesTypeChangesAndFixtureChanges) {
    BodyId b = makeBody(BodyType::Dynamic, {0.f, 0.f}, 3.f);
    world.setGravityScale(b, 0.f);
    ColliderId box = addBox(b, {2.f, 1.f});
    auto pushGives = [&](const char* after) {
        world.setVelocity(b, {});
        world.addForce(b, {30.f, 0.f});
        world.step();
        EXPECT_NEAR(world.velocity(b).x, 30.f * 0.02f / 3.f, 1e-5f) << "after " << after;
    };
    pushGives("creation");
    world.setBodyType(b, BodyType::Static);
    world.setBodyType(b, BodyType::Dynamic);
    pushGives("static and back");
    world.setBodyType(b, BodyType::Kinematic);
    world.setBodyType(b, BodyType::Dynamic);
    pushGives("kinematic and back");
    ColliderId extra = addCircle(b, 2.f);
    pushGives("adding a large circle");
    world.setColliderEnabled(box, false);
    pushGives("disabling the box");
    world.removeCollider(extra);
    pushGives("removing the circle (no shapes left)");
    world.setFixedRotation(b, true);
    world.setFixedRotation(b, false);
    pushGives("fixed rotation on and off");
    world.setMass(b, 0.f);  // refused: mass stays 3
    EXPECT_TRUE(logged("setMass"));
    pushGives("a refused mass of 0");
    EXPECT_FLOAT_EQ(world.mass(b), 3.f);
}

TEST_F(PhysicsTest, InertiaComesFromShapesScaledToTheMass) {
    BodyId b = makeBody(BodyType::Dynamic, {0.f, 0.f}, 4.f);
    addBox(b, {2.f, 1.f});
    // Box: m (w² + h²) / 12.
    EXPECT_NEAR(world.inertia(b), 4.f * (4.f + 1.f) / 12.f, 1e-4f);
    world.setMass(b, 8.f);
    EXPECT_NEAR(world.inertia(b), 8.f * (4.f + 1.f) / 12.f, 1e-4f);
}

// Box2D's own mass sum cancels large moments; a small shape far from its body's origin
// would leave it nothing and fail its assertion.
TEST_F(PhysicsTest, SmallShapeFarFromTheBodyOriginKeepsAValidInertia) {
    BodyId b = makeBody(BodyType::Dynamic, {0.f, 0.f}, 1.f);
    ColliderDef c;
    c.shape = ColliderShape::Circle;
    c.radius = 0.01f;
    c.offset = {3000.f, 2000.f};
    ASSERT_FALSE(world.addCollider(b, c).isNull());
    world.setBodyType(b, BodyType::Static);
    world.setBodyType(b, BodyType::Dynamic);
    EXPECT_GT(world.inertia(b), 0.f);
    world.step();
    EXPECT_TRUE(world.velocity(b).isFinite());
}

TEST_F(PhysicsTest, BodyAtConstantSpeedShowsANewPositionEveryFrame) {
    BodyId b = makeBody(BodyType::Dynamic, {0.f, 0.f});
    addCircle(b, 0.5f);
    world.setGravityScale(b, 0.f);
    world.setVelocity(b, {3.f, 0.f});
    world.advance(1.f / 60.f);  // the first frame comes before any step
    float last = world.interpolated(b).position.x;
    int steps = 0;
    for (int frame = 0; frame < 120; ++frame) {
        steps += world.advance(1.f / 60.f);
        const float x = world.interpolated(b).position.x;
        EXPECT_GT(x, last + 0.01f) << "frame " << frame;
        last = x;
    }
    EXPECT_EQ(steps, 100);  // 2 s of 0.02 s steps
    // The shown position trails the simulated one by less than a step.
    EXPECT_LE(last, world.position(b).x);
    EXPECT_GT(last, world.position(b).x - 3.f * 0.02f - 1e-4f);
}

TEST_F(PhysicsTest, AdvanceRunsWholeStepsOfScaledTimeOnly) {
    EXPECT_EQ(world.advance(0.f), 0);  // time scale 0
    EXPECT_EQ(world.advance(-1.f), 0);
    EXPECT_EQ(world.advance(std::nanf("")), 0);
    EXPECT_EQ(world.advance(0.03f), 1);
    EXPECT_NEAR(world.interpolationAlpha(), 0.5f, 1e-4f);
    EXPECT_EQ(world.advance(0.01f), 1);
    EXPECT_NEAR(world.interpolationAlpha(), 0.f, 1e-4f);
    EXPECT_EQ(world.advance(0.5f), 20);  // capped, the rest dropped with a log line
    EXPECT_TRUE(logged("frame too long"));
}

TEST_F(PhysicsTest, TeleportRestartsInterpolationAndStaleIdsAreRefused) {
    BodyId b = makeBody(BodyType::Dynamic, {0.f, 0.f});
    world.setGravityScale(b, 0.f);
    world.setVelocity(b, {10.f, 0.f});
    world.advance(0.03f);
    world.setTransform(b, {100.f, 5.f}, 1.f);
    EXPECT_EQ(world.interpolated(b).position, (Vec2{100.f, 5.f}));
    EXPECT_FLOAT_EQ(world.interpolated(b).angle, 1.f);

    world.destroyBody(b);
    EXPECT_FALSE(world.isValid(b));
    BodyId again = makeBody(BodyType::Dynamic, {1.f, 1.f});
    EXPECT_EQ(again.index, b.index);  // the slot is reused, with a new generation
    EXPECT_FALSE(world.isValid(b));
    Log::clear();
    world.setVelocity(b, {5.f, 5.f});
    EXPECT_TRUE(logged("no such body"));
    EXPECT_EQ(world.velocity(again), Vec2{});
    world.destroyBody(b);  // already gone: silent
    EXPECT_TRUE(world.isValid(again));
}

TEST_F(PhysicsTest, NonFiniteValuesNeverReachBox2D) {
    const float nan = std::nanf("");
    BodyDef d;
    d.position = {nan, 1.f};
    d.mass = -1.f;
    BodyId b = world.createBody(d);
    EXPECT_EQ(world.position(b), Vec2{});
    EXPECT_FLOAT_EQ(world.mass(b), 1.f);
    world.setVelocity(b, {nan, 0.f});
    world.addForce(b, {INFINITY, 0.f});
    world.setTransform(b, {0.f, nan}, 0.f);
    world.setGravity({nan, nan});
    world.step();
    EXPECT_TRUE(world.position(b).isFinite());
    EXPECT_TRUE(logged("setVelocity"));
    EXPECT_TRUE(logged("addForce"));
    EXPECT_TRUE(logged("setTransform"));
}
