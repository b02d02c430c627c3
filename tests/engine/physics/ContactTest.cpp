#include <cmath>

#include "tests/engine/physics/PhysicsTestWorld.h"

using namespace engine;

// The knock strength of a landing is read from the notice of the contact that begins: the
// impulses the solver used in that very step, which stop the box.
TEST_F(PhysicsTest, LandingReportsTheImpulseThatStoppedTheBox) {
    ColliderId ground = makeGround();
    for (float mass : {1.f, 2.5f, 10.f}) {
        notices.entries.clear();
        BodyId box = makeBody(BodyType::Dynamic, {0.f, 4.f}, mass);
        ColliderId c = addBox(box, {1.f, 1.f});
        float before = 0.f, after = 0.f;
        for (int i = 0; i < 200 && notices.about(c, ground).empty(); ++i) {
            before = world.velocity(box).y;
            world.step();
            after = world.velocity(box).y;
        }
        auto landing = notices.about(c, ground);
        ASSERT_EQ(landing.size(), 1u) << "mass " << mass;
        const ContactNotice& n = landing[0].notice;
        EXPECT_EQ(n.kind, NoticeKind::ContactBegin);
        const float expected = mass * (after - before);
        EXPECT_GT(expected, 1.f * mass);  // a real landing, not a touch
        EXPECT_NEAR(n.normalImpulse, expected, 0.1f * expected) << "mass " << mass;
        // The normal runs from A to B: the ground lies below the box.
        const Vec2 boxToGround = n.colliderA == c ? n.normal : -n.normal;
        EXPECT_NEAR(boxToGround.y, -1.f, 1e-3f);
        EXPECT_LT(n.relativeVelocity.length(), 20.f);
        EXPECT_GT(n.relativeVelocity.length(), 5.f);  // the approach speed, not the rest after it
        world.destroyBody(box);
    }
}

// A U-shaped body lands on both of its legs: two Box2D contacts, one notice per step with
// both legs' impulses added up.
TEST_F(PhysicsTest, ConcaveColliderOfSeveralFixturesGivesOneNoticePerPair) {
    ColliderId ground = makeGround();
    BodyId u = makeBody(BodyType::Dynamic, {0.f, 1.f}, 2.f);
    ColliderDef def;
    def.shape = ColliderShape::Polygon;
    def.points = {{-2.f, -1.f}, {-1.f, -1.f}, {-1.f, 0.5f}, {1.f, 0.5f}, {1.f, -1.f},
                  {2.f, -1.f},  {2.f, 1.f},   {-2.f, 1.f}};
    ColliderId c = world.addCollider(u, def);
    ASSERT_FALSE(c.isNull());
    ASSERT_GE(world.fixtureCount(c), 2);
    steps(60);
    auto pair = notices.about(c, ground);
    ASSERT_FALSE(pair.empty());
    EXPECT_EQ(pair.front().notice.kind, NoticeKind::ContactBegin);
    for (size_t i = 1; i < pair.size(); ++i) {
        EXPECT_GT(pair[i].step, pair[i - 1].step) << "two notices for one pair in one step";
        EXPECT_EQ(pair[i].notice.kind, NoticeKind::ContactStay);
    }
    // At rest the summed impulse per step carries the weight: m g dt.
    const ContactNotice& resting = pair.back().notice;
    EXPECT_NEAR(resting.normalImpulse, 2.f * 9.81f * 0.02f, 0.1f * 2.f * 9.81f * 0.02f);
    EXPECT_NEAR(world.angle(u), 0.f, 1e-2f);  // both legs down, it stands level
}

namespace {

struct TriggerCase {
    const char* name;
    BodyType moverType;
    bool moverIsTrigger;
    BodyType standType;
    bool standIsTrigger;
};

}  // namespace

// A body is moved by code across a wall or zone: the pair begins once, stays while they
// overlap, and says nothing once apart. Box2D itself pairs only the dynamic cases.
TEST_F(PhysicsTest, TriggerBeginsAndStaysAlsoWhenMovedByCodePastStaticColliders) {
    const TriggerCase cases[] = {
        {"kinematic trigger through a static wall", BodyType::Kinematic, true, BodyType::Static, false},
        {"kinematic body through a static zone", BodyType::Kinematic, false, BodyType::Static, true},
        {"kinematic trigger through a kinematic wall", BodyType::Kinematic, true, BodyType::Kinematic, false},
        {"dynamic trigger through a static wall", BodyType::Dynamic, true, BodyType::Static, false},
        {"dynamic body through a static zone", BodyType::Dynamic, false, BodyType::Static, true},
    };
    for (const TriggerCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        notices.entries.clear();
        BodyId wall = makeBody(tc.standType, {0.f, 0.f});
        ColliderId wallC = addBox(wall, {1.f, 4.f}, tc.standIsTrigger);
        BodyId mover = makeBody(tc.moverType, {-3.f, 0.f});
        world.setGravityScale(mover, 0.f);
        ColliderId moverC = addCircle(mover, 0.25f, tc.moverIsTrigger);
        std::vector<int> kinds;  // per step: -1 none, else the notice kind
        for (int i = 0; i <= 60; ++i) {
            world.setTransform(mover, {-3.f + 0.1f * i, 0.f}, 0.f);
            const size_t seen = notices.entries.size();
            world.step();
            auto now = notices.about(moverC, wallC);
            int kind = -1;
            int count = 0;
            for (const auto& e : now)
                if (e.step == world.stepCount()) {
                    kind = int(e.notice.kind);
                    ++count;
                }
            EXPECT_LE(count, 1);
            EXPECT_LE(notices.entries.size(), seen + 1);
            kinds.push_back(kind);
        }
        // Overlap while the circle's centre is within 0.75 of x = 0: steps 23..37.
        int begins = 0, stays = 0;
        for (size_t i = 0; i < kinds.size(); ++i) {
            const float x = -3.f + 0.1f * float(i);
            if (kinds[i] == int(NoticeKind::TriggerBegin)) ++begins;
            if (kinds[i] == int(NoticeKind::TriggerStay)) ++stays;
            if (std::fabs(x) > 0.8f) {
                EXPECT_EQ(kinds[i], -1) << "apart at x = " << x;
            }
            if (std::fabs(x) < 0.7f) {
                EXPECT_NE(kinds[i], -1) << "overlapping at x = " << x;
            }
            EXPECT_TRUE(kinds[i] == -1 || kinds[i] == int(NoticeKind::TriggerBegin) ||
                        kinds[i] == int(NoticeKind::TriggerStay));
        }
        EXPECT_EQ(begins, 1);
        EXPECT_GE(stays, 12);
        world.destroyBody(wall);
        world.destroyBody(mover);
    }
}

// The world keeps a list of the trigger fixtures on static and kinematic bodies, to tell
// which moving solid fixtures come near one. A zone that turns dynamic leaves it (and Box2D
// pairs it itself), one that turns static again comes back, and a zone rebuilt or removed
// leaves no stale fixture behind: a solid kinematic body parked on the spot tells each time.
TEST_F(PhysicsTest, StillTriggerZonesAreFoundAfterTypeChangesRebuildsAndRemoval) {
    BodyId zone = makeBody(BodyType::Static, {0.f, 0.f});
    ColliderId zoneC = addBox(zone, {1.f, 1.f}, true);
    BodyId far = makeBody(BodyType::Static, {20.f, 0.f});  // a second zone, never touched
    addBox(far, {1.f, 1.f}, true);
    BodyId mover = makeBody(BodyType::Kinematic, {0.f, 0.f});
    ColliderId moverC = addCircle(mover, 0.25f);
    auto touchingNow = [&] {
        world.step();
        for (const auto& e : notices.about(moverC, zoneC))
            if (e.step == world.stepCount()) return true;
        return false;
    };
    EXPECT_TRUE(touchingNow());
    world.setBodyType(zone, BodyType::Dynamic);
    world.setGravityScale(zone, 0.f);
    world.step();  // Box2D finds the new pair at the end of a step, and touches it in the next
    EXPECT_TRUE(touchingNow()) << "Box2D pairs a dynamic zone with the kinematic body";
    world.setBodyType(zone, BodyType::Static);
    world.setTransform(zone, {0.f, 0.f}, 0.f);
    EXPECT_TRUE(touchingNow()) << "static again";
    world.setColliderPose(zoneC, ColliderPose{{0.f, 0.f}, 0.f, {2.f, 2.f}});
    EXPECT_TRUE(touchingNow()) << "rebuilt at twice the size";
    world.setColliderEnabled(zoneC, false);
    EXPECT_FALSE(touchingNow()) << "disabled";
    world.setColliderEnabled(zoneC, true);
    EXPECT_TRUE(touchingNow()) << "enabled again";
    world.removeCollider(zoneC);
    for (int i = 0; i < 3; ++i) world.step();  // nothing stale is looked at
    EXPECT_TRUE(notices.about(moverC, zoneC).back().step < world.stepCount());
}

// Resting bodies go to sleep; from then on their pairs send no stays, while a trigger zone
// keeps telling of an awake body inside it.
TEST_F(PhysicsTest, NoStayNoticesBetweenSleepingBodies) {
    ColliderId ground = makeGround();
    BodyId lower = makeBody(BodyType::Dynamic, {0.f, 0.5f});
    ColliderId lowerC = addBox(lower, {1.f, 1.f});
    BodyId upper = makeBody(BodyType::Dynamic, {0.f, 1.5f});
    ColliderId upperC = addBox(upper, {1.f, 1.f});
    int i = 0;
    for (; i < 500 && (world.isAwake(lower) || world.isAwake(upper)); ++i) world.step();
    ASSERT_LT(i, 500) << "the stack never fell asleep";
    EXPECT_FALSE(notices.about(lowerC, upperC).empty());
    EXPECT_FALSE(notices.about(lowerC, ground).empty());
    notices.entries.clear();
    steps(50);
    EXPECT_TRUE(notices.entries.empty());

    world.setAwake(upper, true);  // woken: its pairs report again while it is awake
    world.step();
    EXPECT_EQ(notices.count(NoticeKind::ContactStay), 2);
    EXPECT_EQ(notices.count(NoticeKind::ContactBegin), 0);
}

TEST_F(PhysicsTest, DisabledColliderIsPassedThroughAndCollidesAgainOnceEnabled) {
    BodyId floor = makeBody(BodyType::Static, {0.f, 0.f});
    ColliderId floorC = addBox(floor, {10.f, 0.5f});
    world.setColliderEnabled(floorC, false);
    EXPECT_EQ(world.fixtureCount(floorC), 0);
    BodyId ball = makeBody(BodyType::Dynamic, {0.f, 2.f});
    ColliderId ballC = addCircle(ball, 0.25f);
    steps(60);
    EXPECT_LT(world.position(ball).y, -2.f);
    EXPECT_TRUE(notices.about(ballC, floorC).empty());

    world.setColliderEnabled(floorC, true);
    world.setTransform(ball, {0.f, 2.f}, 0.f);
    world.setVelocity(ball, {});
    steps(100);
    EXPECT_NEAR(world.position(ball).y, 0.25f + 0.25f, 0.03f);
    auto pair = notices.about(ballC, floorC);
    ASSERT_FALSE(pair.empty());
    EXPECT_EQ(pair.front().notice.kind, NoticeKind::ContactBegin);
}

// Listeners may destroy what a notice names; the ids of the step's later notices stay
// valid until delivery ends, and Box2D is never touched from inside its step.
TEST_F(PhysicsTest, DestroyDuringDeliveryWaitsUntilTheStepsNoticesAreOut) {
    ColliderId ground = makeGround();
    std::vector<BodyId> boxes;
    std::vector<ColliderId> cols;
    for (int i = 0; i < 3; ++i) {
        boxes.push_back(makeBody(BodyType::Dynamic, {float(i) * 2.f, 0.49f}));
        cols.push_back(addBox(boxes.back(), {1.f, 1.f}));
    }
    bool destroyed = false;
    int validDuring = 0;
    notices.onEach = [&](const ContactNotice& n) {
        if (!destroyed) {
            for (BodyId b : boxes) world.destroyBody(b);
            destroyed = true;
        }
        if (world.isValid(n.colliderA) && world.isValid(n.colliderB) && world.isValid(n.bodyA) &&
            world.isValid(n.bodyB))
            ++validDuring;
    };
    world.step();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(validDuring, 3);
    for (BodyId b : boxes) EXPECT_FALSE(world.isValid(b));
    for (ColliderId c : cols) EXPECT_FALSE(world.isValid(c));
    EXPECT_EQ(world.bodyCount(), 1u);
    notices.onEach = nullptr;
    notices.entries.clear();
    world.step();
    EXPECT_TRUE(notices.entries.empty());
    (void)ground;
}
