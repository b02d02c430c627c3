#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsComponentTypes.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "tests/support/TempDir.h"
#include "tests/support/FrameStep.h"

using namespace engine;

namespace {

using testsupport::kFrame;

// Writes every contact hook it receives as "<kind> <other object>[/<other body object>]".
struct HookLog : Component {
    std::vector<std::string> lines;
    std::vector<Collision> collisions;
    std::function<void(const Collision&)> onBegin;

    void note(const char* kind, const Collision& c) {
        std::string line = std::string(kind) + " " + (c.other ? c.other->name() : "?");
        if (c.otherBody) line += "/" + c.otherBody->name();
        lines.push_back(line);
        collisions.push_back(c);
    }
    void onContactBegin(const Collision& c) override {
        note("contact-begin", c);
        if (onBegin) onBegin(c);
    }
    void onContactStay(const Collision& c) override { note("contact-stay", c); }
    void onTriggerBegin(const Collision& c) override {
        note("trigger-begin", c);
        if (onBegin) onBegin(c);
    }
    void onTriggerStay(const Collision& c) override { note("trigger-stay", c); }

    int count(const std::string& line) const { return int(std::count(lines.begin(), lines.end(), line)); }
};

class PhysicsComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
    }
    void TearDown() override { Log::setEcho(true); }

    GameObject& make(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
        GameObject& o = runtime.createObject(name, parent);
        o.transform().setPosition(Vec3(at));
        return o;
    }
    // A static floor object (no body of its own: the collider gets one) with its top at 0.
    GameObject& ground() {
        GameObject& g = make("Ground", {0.f, -0.5f});
        g.addComponent<BoxCollider2D>().setSize({40.f, 1.f});
        return g;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.frame(kFrame);
    }
    PhysicsSystem& physics() { return PhysicsSystem::of(runtime); }

    Runtime runtime;
};

}  // namespace

// Hooks reach the collider's own object and the object of its body; each side's Collision
// names the other side's object and body object.
TEST_F(PhysicsComponentsTest, ContactNoticesReachTheColliderObjectAndItsBodyObject) {
    GameObject& floor = ground();
    auto& floorLog = floor.addComponent<HookLog>();
    GameObject& crate = make("Crate", {0.f, 3.f});
    auto& body = crate.addComponent<RigidBody2D>();
    body.setMass(2.f);
    auto& crateLog = crate.addComponent<HookLog>();
    GameObject& hull = make("Hull", {0.f, 3.f}, &crate);
    hull.addComponent<BoxCollider2D>();
    auto& hullLog = hull.addComponent<HookLog>();

    frames(90);
    EXPECT_EQ(hullLog.count("contact-begin Ground"), 1);
    EXPECT_EQ(crateLog.count("contact-begin Ground"), 1);
    EXPECT_EQ(floorLog.count("contact-begin Hull/Crate"), 1);
    ASSERT_FALSE(hullLog.collisions.empty());
    const Collision& hit = hullLog.collisions.front();
    EXPECT_EQ(hit.collider, hull.getComponent<BoxCollider2D>());
    EXPECT_EQ(hit.otherCollider, floor.getComponent<BoxCollider2D>());
    EXPECT_EQ(hit.otherBody, nullptr);  // the floor has no RigidBody2D
    EXPECT_NEAR(hit.normal.y, -1.f, 1e-3f);  // from the receiver towards the other
    EXPECT_GT(hit.normalImpulse, 2.f * 5.f);  // it landed at more than 5 units/s
    EXPECT_NEAR(floorLog.collisions.front().normal.y, 1.f, 1e-3f);
    EXPECT_GT(hullLog.count("contact-stay Ground"), 0);
    // It came to rest on the floor, and the transform shows it there.
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(hull.transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsComponentsTest, BodyAtConstantSpeedMovesItsObjectEveryFrame) {
    GameObject& ball = make("Ball", {0.f, 0.f});
    auto& rb = ball.addComponent<RigidBody2D>();
    rb.setGravityScale(0.f);
    ball.addComponent<CircleCollider2D>();
    frames(1);
    rb.setVelocity({2.f, 0.f});
    float last = ball.transform().position().x;
    for (int i = 0; i < 60; ++i) {
        runtime.frame(kFrame);
        const float x = ball.transform().position().x;
        EXPECT_GT(x, last) << "frame " << i;
        last = x;
    }
    EXPECT_NEAR(last, 2.f, 0.1f);
}

// Moving an object by code moves its body; scaling it reshapes its collider.
TEST_F(PhysicsComponentsTest, CodeMovesAndScalesReachTheWorld) {
    GameObject& box = make("Box", {0.f, 0.f});
    auto& rb = box.addComponent<RigidBody2D>();
    rb.setBodyType(BodyType::Kinematic);
    auto& collider = box.addComponent<BoxCollider2D>();
    frames(1);
    box.transform().setPosition({10.f, 4.f, 0.f});
    box.transform().setRotationZ(90.f);
    box.transform().setLocalScale({3.f, 1.f, 1.f});
    frames(1);
    EXPECT_NEAR(rb.position().x, 10.f, 1e-4f);
    EXPECT_NEAR(rb.rotation(), 90.f, 1e-3f);
    // Scaled 3 wide, then turned upright: it reaches 1.4 above its centre.
    EXPECT_EQ(physics().overlapCircle({10.f, 5.4f}, 0.05f), &collider);
    EXPECT_EQ(physics().overlapCircle({11.4f, 4.f}, 0.05f), nullptr);
    // A kinematic body keeps its velocity and carries its object along.
    rb.setVelocity({0.f, -3.f});
    frames(30);
    EXPECT_NEAR(box.transform().position().y, 4.f - 1.5f, 0.07f);
}

// A collider below its body's object takes every later move of its own object or of one
// between it and the body (they are checked only when something up the chain has changed,
// so frames with nothing moved must not hide a move that comes after them).
TEST_F(PhysicsComponentsTest, ChildColliderFollowsMovesOfItsObjectAndOfObjectsAboveIt) {
    GameObject& body = make("Body", {0.f, 0.f});
    body.addComponent<RigidBody2D>().setBodyType(BodyType::Kinematic);
    GameObject& arm = make("Arm", {0.f, 0.f}, &body);
    GameObject& hand = make("Hand", {1.f, 0.f}, &arm);
    auto& collider = hand.addComponent<CircleCollider2D>();
    collider.radius = 0.2f;
    frames(3);
    EXPECT_EQ(physics().overlapCircle({1.f, 0.f}, 0.05f), &collider);
    hand.transform().setLocalPosition({2.f, 0.f, 0.f});
    frames(3);
    EXPECT_EQ(physics().overlapCircle({1.f, 0.f}, 0.05f), nullptr);
    EXPECT_EQ(physics().overlapCircle({2.f, 0.f}, 0.05f), &collider);
    arm.transform().setLocalEulerAngles({0.f, 0.f, 90.f});
    frames(1);
    EXPECT_EQ(physics().overlapCircle({0.f, 2.f}, 0.05f), &collider);
    arm.transform().setLocalScale({0.5f, 0.5f, 1.f});
    frames(1);
    EXPECT_EQ(physics().overlapCircle({0.f, 1.f}, 0.05f), &collider);
    EXPECT_EQ(physics().overlapCircle({0.f, 2.f}, 0.05f), nullptr);
}

// A joint holds its anchor at the scale it was made at; scaling an object above its body
// later, after frames in which nothing moved, makes it again at the new scale.
TEST_F(PhysicsComponentsTest, JointIsMadeAgainWhenAnObjectAboveItsBodyIsScaled) {
    GameObject& root = make("Root", {0.f, 0.f});
    GameObject& arm = make("Arm", {0.f, 0.f}, &root);
    arm.setActive(false);  // configured before its hooks run, as a template is
    arm.addComponent<RigidBody2D>().setGravityScale(0.f);
    arm.addComponent<BoxCollider2D>();
    auto& hinge = arm.addComponent<HingeJoint2D>();
    hinge.anchor = {1.f, 0.f};
    arm.setActive(true);
    frames(3);
    Vec2 onBody, onWorld;
    ASSERT_TRUE(physics().world().jointAnchors(hinge.jointId(), onBody, onWorld));
    EXPECT_NEAR(onBody.x, 1.f, 1e-4f);
    root.transform().setLocalScale({2.f, 2.f, 1.f});
    frames(1);
    ASSERT_TRUE(physics().world().jointAnchors(hinge.jointId(), onBody, onWorld));
    EXPECT_NEAR(onBody.x, 2.f, 1e-4f);
}

// The rocket and walls of the game: a trigger without a body, moved by code, crossing a
// wall without a body. Neither is dynamic, yet the trigger begins once and stays.
TEST_F(PhysicsComponentsTest, CodeMovedTriggerCrossingAStaticWallBeginsAndStays) {
    GameObject& wall = make("Wall", {0.f, 0.f});
    wall.addComponent<BoxCollider2D>().setSize({0.5f, 4.f});
    auto& wallLog = wall.addComponent<HookLog>();
    GameObject& rocket = make("Rocket", {-3.f, 0.f});
    auto& tip = rocket.addComponent<CircleCollider2D>();
    tip.radius = 0.2f;
    tip.setTrigger(true);
    auto& rocketLog = rocket.addComponent<HookLog>();
    for (int i = 0; i < 100; ++i) {
        rocket.transform().translate({0.06f, 0.f, 0.f});
        runtime.frame(kFrame);
    }
    EXPECT_EQ(rocketLog.count("trigger-begin Wall"), 1);
    EXPECT_EQ(wallLog.count("trigger-begin Rocket"), 1);
    EXPECT_GE(rocketLog.count("trigger-stay Wall"), 5);
    EXPECT_EQ(rocketLog.lines.size(), wallLog.lines.size());
    EXPECT_EQ(rocketLog.count("contact-begin Wall"), 0);
}

// A hook that destroys the other side at once: no hook ever runs on it afterwards, and
// the rest of the step's notices still arrive.
TEST_F(PhysicsComponentsTest, ObjectDestroyedInAContactHookIsNeverTouchedAgain) {
    GameObject& floor = ground();
    auto& floorLog = floor.addComponent<HookLog>();
    std::vector<ObjectHandle> balls;
    for (int i = 0; i < 3; ++i) {
        GameObject& b = make("Ball" + std::to_string(i), {float(i) * 2.f, 1.f});
        b.addComponent<RigidBody2D>();
        b.addComponent<CircleCollider2D>();
        b.addComponent<HookLog>();
        balls.push_back(b.handle());
    }
    floorLog.onBegin = [&](const Collision& c) {
        if (c.other && c.other->name() == "Ball1") runtime.destroyNow(*c.other);
    };
    frames(60);
    EXPECT_EQ(runtime.get(balls[1]), nullptr);
    EXPECT_EQ(floorLog.count("contact-begin Ball1/Ball1"), 1);
    EXPECT_EQ(floorLog.count("contact-stay Ball1/Ball1"), 0);
    EXPECT_EQ(floorLog.count("contact-begin Ball0/Ball0"), 1);
    EXPECT_EQ(floorLog.count("contact-begin Ball2/Ball2"), 1);
    for (int i : {0, 2}) EXPECT_EQ(runtime.get(balls[i])->getComponent<HookLog>()->count("contact-begin Ground"), 1);
    EXPECT_EQ(physics().world().bodyCount(), 3u);  // two balls and the floor's own body
}

TEST_F(PhysicsComponentsTest, DisabledColliderComponentIsPassedThroughUntilEnabled) {
    GameObject& floor = ground();
    auto& floorCollider = *floor.getComponent<BoxCollider2D>();
    floorCollider.setEnabled(false);
    GameObject& ball = make("Ball", {0.f, 2.f});
    ball.addComponent<RigidBody2D>();
    ball.addComponent<CircleCollider2D>();
    frames(60);
    EXPECT_LT(ball.transform().position().y, -1.f);
    floorCollider.setEnabled(true);
    ball.transform().setPosition({0.f, 2.f, 0.f});
    ball.getComponent<RigidBody2D>()->setVelocity({});
    frames(90);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsComponentsTest, DegenerateOutlineIsRefusedOnceWithTheObjectsPath) {
    GameObject& slab = make("Slab", {0.f, 0.f});
    auto& poly = slab.addComponent<PolygonCollider2D>();
    poly.setPath({{0.f, 0.f}, {1.f, 0.f}, {2.f, 0.f}});
    frames(3);
    int lines = 0;
    for (const auto& l : Log::lines())
        if (l.find("/Slab (polygon)") != std::string::npos && l.find("refused") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(poly.isBuilt());
    poly.setPath({{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}});
    EXPECT_TRUE(poly.isBuilt());
    EXPECT_EQ(physics().overlapCircle({0.8f, 0.3f}, 0.05f), &poly);
}

// Mass is the component's own setting, through type changes made by the level loader.
TEST_F(PhysicsComponentsTest, BodyTypeChangedAtRunTimeKeepsTheConfiguredMass) {
    GameObject& o = make("Barrel", {0.f, 5.f});
    auto& rb = o.addComponent<RigidBody2D>();
    rb.setBodyType(BodyType::Static);
    rb.setMass(4.f);
    auto& shape = o.addComponent<BoxCollider2D>();
    shape.setSize({3.f, 3.f});
    frames(1);
    rb.setBodyType(BodyType::Dynamic);
    rb.setGravityScale(0.f);
    rb.addForce({40.f, 0.f});
    frames(2);  // two frames hold one step at least: the force acts in the first only
    EXPECT_NEAR(rb.velocity().x, 40.f * 0.02f / 4.f, 1e-4f);
    EXPECT_FLOAT_EQ(rb.getMass(), 4.f);
}

namespace {

// A two-part figure as a template: the head's hinge names the body, which the tree builds
// after it; the head must wait for it.
const char* kFigure = R"({
  "name": "Figure",
  "children": [
    {"name": "Head", "position": [1.2, 0.5],
     "components": [{"type": "RigidBody2D", "mass": 0.5},
                    {"type": "CircleCollider2D", "radius": 0.4},
                    {"type": "HingeJoint2D", "connectedBody": "@Body", "anchor": [-0.7, 0]}]},
    {"name": "Body", "position": [0, 0],
     "components": [{"type": "RigidBody2D", "bodyType": 1},
                    {"type": "BoxCollider2D", "size": [1, 2], "friction": 0.7}]}
  ]
})";

}  // namespace

TEST_F(PhysicsComponentsTest, TemplateFigureIsJoinedAndItsJointCanBeReleasedAndRejoined) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "templates");
    std::ofstream(dir.path() / "templates" / "Figure.json") << kFigure;
    Resources::setContentRoot(dir.str());
    ComponentRegistry registry;
    PhysicsComponentTypes::registerAll(registry);
    TemplateLibrary library(registry);
    auto def = library.load("Figure");
    Resources::setContentRoot(RICOCHET_CONTENT_DIR);
    ASSERT_TRUE(def) << (Log::lines().empty() ? "" : Log::lines().front());

    GameObject* figure = Instantiator::instantiate(runtime, *def);
    ASSERT_TRUE(figure);
    figure->transform().setPosition({5.f, 3.f, 0.f});  // configured after instantiating
    GameObject* head = figure->find("Head");
    GameObject* body = figure->find("Body");
    ASSERT_TRUE(head && body);
    auto* hinge = head->getComponent<HingeJoint2D>();
    EXPECT_TRUE(hinge->isJoined());
    EXPECT_EQ(body->getComponent<RigidBody2D>()->getBodyType(), BodyType::Kinematic);
    EXPECT_FLOAT_EQ(body->getComponent<BoxCollider2D>()->friction, 0.7f);

    // The head swings from the hinge at the body's upper right corner, (5.5, 3.5).
    frames(60);
    EXPECT_NEAR(body->transform().position().x, 5.f, 1e-3f);
    EXPECT_NEAR(Vec2::distance(head->transform().position().xy(), {5.5f, 3.5f}), 0.7f, 0.05f);

    hinge->setEnabled(false);
    frames(60);
    EXPECT_FALSE(hinge->isJoined());
    EXPECT_LT(head->transform().position().y, 0.f);  // fell past the body's side

    hinge->setEnabled(true);
    frames(120);
    EXPECT_TRUE(hinge->isJoined());
    EXPECT_NEAR(Vec2::distance(head->transform().position().xy(), {5.5f, 3.5f}), 0.7f, 0.1f);
}

// A collider follows the nearest RigidBody2D: one added later takes it over, and when
// that body is removed again the collider stays where it is, on a body of its own.
TEST_F(PhysicsComponentsTest, ColliderMovesBetweenItsOwnBodyAndALaterRigidBody) {
    GameObject& crate = make("Crate", {0.f, 5.f});
    auto& box = crate.addComponent<BoxCollider2D>();
    frames(10);
    EXPECT_NEAR(crate.transform().position().y, 5.f, 1e-5f);  // a static collider
    EXPECT_EQ(box.attachedRigidBody(), nullptr);

    auto& rb = crate.addComponent<RigidBody2D>();
    EXPECT_EQ(box.attachedRigidBody(), &rb);
    frames(30);
    const float fallen = crate.transform().position().y;
    EXPECT_LT(fallen, 4.5f);

    runtime.destroyComponent(rb);
    frames(30);
    EXPECT_TRUE(box.isBuilt());
    EXPECT_EQ(box.attachedRigidBody(), nullptr);
    EXPECT_NEAR(crate.transform().position().y, fallen, 0.2f);  // no longer falls
    EXPECT_EQ(physics().overlapCircle(crate.transform().position().xy(), 0.1f), &box);
}

TEST_F(PhysicsComponentsTest, RegisteredTypesDeclareTheirFields) {
    ComponentRegistry registry;
    PhysicsComponentTypes::registerAll(registry);
    for (const char* type : {"RigidBody2D", "BoxCollider2D", "CircleCollider2D", "CapsuleCollider2D",
                             "PolygonCollider2D", "EdgeCollider2D", "FixedJoint2D", "HingeJoint2D",
                             "DistanceJoint2D"})
        ASSERT_NE(registry.find(type), nullptr) << type;
    EXPECT_NE(registry.find("BoxCollider2D")->field("isTrigger"), nullptr);
    EXPECT_NE(registry.find("HingeJoint2D")->field("connectedBody"), nullptr);
    EXPECT_NE(registry.find("RigidBody2D")->field("gravityScale"), nullptr);
}
