#include <cmath>

#include "tests/engine/physics/PhysicsTestWorld.h"

using namespace engine;

namespace {

struct JointCase {
    const char* name;
    JointKind kind;
};

}  // namespace

// A box hangs from a static post by each kind of joint. Held, it stays by the post; a
// disabled joint lets it drop; enabled again, it is pulled back into place.
TEST_F(PhysicsTest, JointsHoldLetGoWhenDisabledAndJoinAgainWhenEnabled) {
    for (JointCase jc : {JointCase{"fixed", JointKind::Fixed}, JointCase{"hinge", JointKind::Hinge},
                         JointCase{"distance", JointKind::Distance}}) {
        SCOPED_TRACE(jc.name);
        BodyId post = makeBody(BodyType::Static, {0.f, 10.f});
        addBox(post, {0.2f, 0.2f});
        BodyId box = makeBody(BodyType::Dynamic, {1.f, 10.f});
        addBox(box, {0.5f, 0.5f});
        JointDef def;
        def.kind = jc.kind;
        def.body = box;
        def.connectedBody = post;
        // Fixed and hinge join at the post; the distance joint holds the box's centre 1 away
        // from the post's.
        if (jc.kind == JointKind::Distance) {
            def.autoConnectedAnchor = false;
            def.connectedAnchor = {0.f, 0.f};
        } else {
            def.anchor = {-1.f, 0.f};
        }
        JointId j = world.createJoint(def);
        ASSERT_FALSE(j.isNull());
        auto separation = [&] {
            Vec2 a, b;
            EXPECT_TRUE(world.jointAnchors(j, a, b));
            return Vec2::distance(a, b);
        };
        const float held = jc.kind == JointKind::Distance ? 1.f : 0.f;
        steps(100);
        EXPECT_NEAR(separation(), held, 0.02f);
        EXPECT_LT(Vec2::distance(world.position(box), {0.f, 10.f}), 1.05f);
        if (jc.kind == JointKind::Fixed) {
            EXPECT_NEAR(world.position(box).y, 10.f, 0.05f);
        }

        world.setJointEnabled(j, false);
        EXPECT_FALSE(world.isJointActive(j));
        steps(75);
        EXPECT_LT(world.position(box).y, 6.f);

        world.setJointEnabled(j, true);
        EXPECT_TRUE(world.isJointActive(j));
        steps(150);
        EXPECT_NEAR(separation(), held, 0.02f);
        EXPECT_LT(Vec2::distance(world.position(box), {0.f, 10.f}), 1.05f);
        world.destroyBody(box);
        world.destroyBody(post);
    }
}

TEST_F(PhysicsTest, JointConnectedLaterFollowsItsNewBodyAndLosesADestroyedOne) {
    BodyId box = makeBody(BodyType::Dynamic, {0.f, 5.f});
    addBox(box, {0.5f, 0.5f});
    JointDef def;
    def.kind = JointKind::Hinge;
    def.body = box;
    JointId j = world.createJoint(def);  // to the world where the box is now
    steps(50);
    EXPECT_NEAR(world.position(box).y, 5.f, 0.02f);

    BodyId carrier = makeBody(BodyType::Kinematic, {3.f, 5.f});
    world.setConnectedBody(j, carrier);
    world.setVelocity(carrier, {0.f, 2.f});
    steps(50);  // one second up: the box goes with it
    EXPECT_NEAR(world.position(box).y, 7.f, 0.05f);
    EXPECT_EQ(world.connectedBody(j), carrier);

    world.destroyBody(carrier);
    EXPECT_TRUE(world.isValid(j));
    EXPECT_TRUE(world.isJointDetached(j));
    EXPECT_TRUE(world.connectedBody(j).isNull());
    steps(50);
    EXPECT_LT(world.position(box).y, 4.f);  // nothing holds it now

    world.destroyBody(box);
    EXPECT_FALSE(world.isValid(j));  // a joint goes with its own body
}

TEST_F(PhysicsTest, HingeLimitsBoundTheTurn) {
    BodyId post = makeBody(BodyType::Static, {0.f, 0.f});
    BodyId arm = makeBody(BodyType::Dynamic, {1.f, 0.f});
    addBox(arm, {2.f, 0.2f});
    JointDef def;
    def.kind = JointKind::Hinge;
    def.body = arm;
    def.connectedBody = post;
    def.anchor = {-1.f, 0.f};
    def.useLimits = true;
    def.lowerAngle = -0.5f;
    def.upperAngle = 0.5f;
    world.createJoint(def);
    steps(150);  // gravity swings the arm down to its lower stop
    EXPECT_NEAR(world.angle(arm), -0.5f, 0.03f);
}

TEST_F(PhysicsTest, JointMisuseIsRefusedWithALogLine) {
    BodyId a = makeBody(BodyType::Dynamic, {0.f, 0.f});
    JointDef self;
    self.body = a;
    self.connectedBody = a;
    EXPECT_TRUE(world.createJoint(self).isNull());
    EXPECT_TRUE(logged("itself"));
    JointDef nan;
    nan.body = a;
    nan.anchor = {std::nanf(""), 0.f};
    EXPECT_TRUE(world.createJoint(nan).isNull());
    JointDef noBody;
    EXPECT_TRUE(world.createJoint(noBody).isNull());
    EXPECT_TRUE(logged("no such body"));
}
