#include <cmath>

#include "tests/engine/physics/PhysicsTestWorld.h"

using namespace engine;

TEST_F(PhysicsTest, CircleOverlapSkipsTheIgnoreQueriesLayerAndPrefersTheNearest) {
    BodyId s = makeBody(BodyType::Static, {0.f, 0.f});
    // Both overlap a circle of radius 1 at the origin: the hidden one nearer its centre.
    ColliderDef hidden;
    hidden.shape = ColliderShape::Circle;
    hidden.radius = 0.3f;
    hidden.offset = {0.2f, 0.f};
    hidden.layer = physics::kIgnoreQueriesLayer;
    ColliderId hiddenC = world.addCollider(s, hidden);
    BodyId t = makeBody(BodyType::Static, {0.f, 0.f});
    ColliderDef near = hidden;
    near.layer = 0;
    near.offset = {-0.9f, 0.f};
    ColliderId nearC = world.addCollider(t, near);
    BodyId u = makeBody(BodyType::Static, {0.f, 0.f});
    ColliderDef trigger = near;
    trigger.offset = {0.f, 1.1f};
    trigger.isTrigger = true;  // queries see triggers too
    ColliderId triggerC = world.addCollider(u, trigger);

    EXPECT_EQ(world.overlapCircle({0.f, 0.f}, 1.f), nearC);
    EXPECT_EQ(world.overlapCircleAll({0.f, 0.f}, 1.f), (std::vector<ColliderId>{nearC, triggerC}));
    EXPECT_EQ(world.overlapCircle({0.f, 0.f}, 1.f, physics::kAllLayers), hiddenC);
    EXPECT_EQ(world.overlapCircleAll({0.f, 0.f}, 1.f, physics::kAllLayers),
              (std::vector<ColliderId>{hiddenC, nearC, triggerC}));
    EXPECT_TRUE(world.overlapCircle({5.f, 5.f}, 1.f).isNull());

    // Moving the collider to the hidden layer takes it out of default queries at once.
    world.setColliderLayer(nearC, physics::kIgnoreQueriesLayer);
    EXPECT_EQ(world.overlapCircle({0.f, 0.f}, 1.f), triggerC);
}

TEST_F(PhysicsTest, OverlapOfAConcaveColliderCountsItOnceAndNotInItsNotch) {
    BodyId b = makeBody(BodyType::Static, {0.f, 0.f});
    ColliderDef def;
    def.shape = ColliderShape::Polygon;  // an L: the notch is the upper right quarter
    def.points = {{0.f, 0.f}, {2.f, 0.f}, {2.f, 1.f}, {1.f, 1.f}, {1.f, 2.f}, {0.f, 2.f}};
    ColliderId c = world.addCollider(b, def);
    ASSERT_GE(world.fixtureCount(c), 2);
    EXPECT_EQ(world.overlapCircleAll({1.f, 0.5f}, 0.7f), std::vector<ColliderId>{c});
    EXPECT_TRUE(world.overlapCircle({1.6f, 1.6f}, 0.3f).isNull());
}

namespace {

struct CastCase {
    const char* name;
    ColliderShape shape;
};

}  // namespace

// The wall faces up and left at 45 degrees; a circle flying right meets it with the normal
// (-0.707, 0.707), whether the wall is a turned box or an edge.
TEST_F(PhysicsTest, CircleCastAgainstA45DegreeWallReturnsItsNormal) {
    for (CastCase cc : {CastCase{"box", ColliderShape::Box}, CastCase{"edge", ColliderShape::Edge}}) {
        SCOPED_TRACE(cc.name);
        BodyId wall = makeBody(BodyType::Static, {0.f, 0.f});
        ColliderDef def;
        def.shape = cc.shape;
        if (cc.shape == ColliderShape::Box) {
            def.size = {1.f, 8.f};
            def.pose.angle = -0.25f * 3.14159265f;  // the long side leans right: up-left face
        } else {
            def.points = {{-3.f, -3.f}, {3.f, 3.f}};
        }
        ColliderId c = world.addCollider(wall, def);
        ASSERT_FALSE(c.isNull());
        auto hit = world.circleCast({-4.f, 0.f}, 0.2f, {1.f, 0.f}, 10.f);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider, c);
        EXPECT_EQ(hit->body, wall);
        EXPECT_NEAR(hit->normal.x, -0.70710678f, 0.01f);
        EXPECT_NEAR(hit->normal.y, 0.70710678f, 0.01f);
        // The circle stops where its edge touches the wall's face.
        const float faceOffset = cc.shape == ColliderShape::Box ? 0.5f : 0.f;
        const float expectedX = -(0.2f + faceOffset) * std::sqrt(2.f);
        EXPECT_NEAR(hit->centroid.x, expectedX, 0.03f);
        EXPECT_NEAR(hit->distance, hit->centroid.x + 4.f, 1e-4f);
        EXPECT_NEAR(hit->fraction, hit->distance / 10.f, 1e-5f);
        // Too short a cast finds nothing.
        EXPECT_FALSE(world.circleCast({-4.f, 0.f}, 0.2f, {1.f, 0.f}, 1.f).has_value());
        world.destroyBody(wall);
    }
}

TEST_F(PhysicsTest, CircleCastTakesTheFirstHitAndReportsAStartInside) {
    BodyId b = makeBody(BodyType::Static, {0.f, 0.f});
    ColliderId first = addBox(b, {1.f, 1.f});
    BodyId far = makeBody(BodyType::Static, {5.f, 0.f});
    addBox(far, {1.f, 1.f});
    BodyId hidden = makeBody(BodyType::Static, {-2.f, 0.f});
    addBox(hidden, {1.f, 1.f}, false, physics::kIgnoreQueriesLayer);

    auto hit = world.circleCast({-5.f, 0.f}, 0.1f, {1.f, 0.f}, 20.f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, first);
    EXPECT_NEAR(hit->normal.x, -1.f, 1e-3f);
    EXPECT_NEAR(hit->point.x, -0.5f, 0.02f);

    auto inside = world.circleCast({0.f, 0.f}, 0.1f, {1.f, 0.f}, 20.f);
    ASSERT_TRUE(inside.has_value());
    EXPECT_EQ(inside->collider, first);
    EXPECT_EQ(inside->fraction, 0.f);

    EXPECT_FALSE(world.circleCast({0.f, 0.f}, 0.1f, {0.f, 0.f}, 5.f).has_value());
    EXPECT_TRUE(logged("circleCast"));
}

// A filtered cast looks past what it refuses, a start inside included, at what lies behind.
TEST_F(PhysicsTest, FilteredCircleCastLooksPastRefusedHits) {
    BodyId b = makeBody(BodyType::Static, {0.f, 0.f});
    ColliderId around = addBox(b, {1.f, 1.f});  // the cast starts inside it
    BodyId mid = makeBody(BodyType::Static, {3.f, 0.f});
    ColliderId skipped = addBox(mid, {0.2f, 1.f});
    BodyId end = makeBody(BodyType::Static, {6.f, 0.f});
    ColliderId wanted = addBox(end, {0.2f, 1.f});

    std::vector<ColliderId> asked;
    auto hit = world.circleCast({0.f, 0.f}, 0.1f, {1.f, 0.f}, 10.f, [&](const CastHit& h) {
        asked.push_back(h.collider);
        return h.collider == wanted;
    });
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, wanted);
    EXPECT_NEAR(hit->centroid.x, 6.f - 0.1f - 0.1f, 0.03f);
    EXPECT_NEAR(hit->normal.x, -1.f, 1e-3f);
    EXPECT_NE(std::find(asked.begin(), asked.end(), around), asked.end());
    EXPECT_NE(std::find(asked.begin(), asked.end(), skipped), asked.end());

    EXPECT_FALSE(world.circleCast({0.f, 0.f}, 0.1f, {1.f, 0.f}, 10.f, [](const CastHit&) { return false; }));
    // An empty filter takes every hit, as the plain cast does.
    auto any = world.circleCast({0.f, 0.f}, 0.1f, {1.f, 0.f}, 10.f, PhysicsWorld::CastFilter{});
    ASSERT_TRUE(any.has_value());
    EXPECT_EQ(any->collider, around);
}
