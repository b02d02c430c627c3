/*
 * Checks how a Transform turns local values into world values and back. Tables of parent chains,
 * built root first, feed two parameterized suites: one reads the composed pose of the last link,
 * the other writes world values or reparents an object under such a chain and reads the result.
 * Comparison goes through expectNear for x and y and through angleGap for headings, since one
 * heading can be written as several numbers. A last test shows that a parent link that would close
 * a loop leaves the hierarchy as it was.
 */
#include <cmath>
#include <string>
#include <vector>

#include "CoreTest.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// One link's local values. Scale starts at 1 so that a case can leave it out without flattening
// its children to a point.
struct Pose {
    Vec3 position;
    Vec3 euler;  // degrees
    Vec3 scale{1.f, 1.f, 1.f};
};

// Builds the chain root first; returns the last object.
GameObject& buildChain(engine::Runtime& rt, const std::vector<Pose>& chain) {
    // The chain needs at least one pose, because with none this is still null at the return.
    // WorldSetters therefore tests for an empty chain before it calls here.
    GameObject* parent = nullptr;
    for (size_t i = 0; i < chain.size(); ++i) {
        // The object gets its parent first and its values afterwards through the local setters, so
        // each pose counts relative to the link before it.
        GameObject& o = rt.createObject("Link" + std::to_string(i), parent);
        o.transform().setLocalPosition(chain[i].position);
        o.transform().setLocalEulerAngles(chain[i].euler);
        o.transform().setLocalScale(chain[i].scale);
        parent = &o;
    }
    return *parent;
}

// Difference of two angles in degrees, folded into -180..180.
float angleGap(float a, float b) {
    // fmod leaves a value strictly between -360 and 360, so one correction by a full turn is
    // enough. For 170 and -170 the difference 340 becomes -20, and the result is 20; for 180 and
    // -180 it is 0.
    float d = std::fmod(a - b, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    return std::fabs(d);
}

// Serves for lengths and for degrees alike.
constexpr float kTol = 1e-4f;

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTol);
    EXPECT_NEAR(actual.y, expected.y, kTol);
}

}  // namespace

struct ChainCase {
    const char* name;
    std::vector<Pose> chain;  // root first; the last is the object read
    Vec2 position;
    float rotationZ;
    Vec2 lossyScale;  // a negative x shows a mirror
};

class WorldPose : public CoreTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(WorldPose, ComposesThroughTheParentChain) {
    const ChainCase& c = GetParam();
    // Only the last link is read, so its values must carry the effect of the links above it.
    engine::Transform& t = buildChain(rt, c.chain).transform();
    expectNear(t.position().xy(), c.position);
    // Half a turn may be read as 180 or -180, as in ThreeLevels; a plain comparison would fail on
    // the sign.
    EXPECT_LT(angleGap(t.rotationZ(), c.rotationZ), kTol) << t.rotationZ();
    expectNear(t.lossyScale(), c.lossyScale);
    // The world matrix and its inverse agree with each other.
    expectNear(t.inverseTransformPoint(t.transformPoint({0.3f, -2.f})), {0.3f, -2.f});
}

// In ThreeLevels the root turns 90 and doubles, which puts the second link at (0, 2) with heading
// 180; the third link's (1, 0) then becomes (-2, 0) from there, giving (-2, 2). A mirror in x
// negates the child's angle, so MirroredRotatedParent reads 90 - 30 = 60, and its offset (1, 0)
// flips to (-1, 0), turns to (0, -1) and lands at (2, -1).
INSTANTIATE_TEST_SUITE_P(
    Transform, WorldPose,
    ::testing::Values(
        ChainCase{"Root", {{{1, 2, 0}, {0, 0, 30}, {2, 3, 1}}}, {1, 2}, 30, {2, 3}},
        ChainCase{"TranslatedParent", {{{1, 2, 0}, {}}, {{3, 4, 0}, {}}}, {4, 6}, 0, {1, 1}},
        ChainCase{"RotatedParent", {{{1, 0, 0}, {0, 0, 90}}, {{2, 0, 0}, {0, 0, 30}}}, {1, 2}, 120, {1, 1}},
        ChainCase{"ScaledParent", {{{}, {}, {2, 2, 1}}, {{1, 1, 0}, {}, {3, 1, 1}}}, {2, 2}, 0, {6, 2}},
        ChainCase{"ThreeLevels",
                  {{{}, {0, 0, 90}, {2, 2, 1}}, {{1, 0, 0}, {0, 0, 90}}, {{1, 0, 0}, {}}},
                  {-2, 2},
                  180,
                  {2, 2}},
        // A flipped parent turns its children the other way.
        ChainCase{"MirroredParent", {{{}, {}, {-1, 1, 1}}, {{1, 0, 0}, {0, 0, 30}}}, {-1, 0}, -30, {-1, 1}},
        ChainCase{"ParentTurnedAboutY", {{{}, {0, 180, 0}}, {{1, 0, 0}, {0, 0, 30}}}, {-1, 0}, -30, {-1, 1}},
        ChainCase{"MirroredTwice", {{{}, {}, {-1, 1, 1}}, {{1, 0, 0}, {0, 0, 30}, {-1, 1, 1}}}, {-1, 0}, -30, {1, 1}},
        // A flip does not read as half a turn.
        ChainCase{"MirroredRoot", {{{}, {0, 0, 30}, {-1, 1, 1}}}, {0, 0}, 30, {-1, 1}},
        ChainCase{"MirroredRotatedParent",
                  {{{2, 0, 0}, {0, 0, 90}, {-1, 1, 1}}, {{1, 0, 0}, {0, 0, 30}}},
                  {2, -1},
                  60,
                  {-1, 1}}),
    CaseName());

// World setters and reparenting under each kind of parent chain.
struct ParentCase {
    const char* name;
    std::vector<Pose> chain;  // empty: the object is a root
};

class WorldSetters : public CoreTest, public ::testing::WithParamInterface<ParentCase> {};

TEST_P(WorldSetters, WritingWorldValuesReadsThemBack) {
    GameObject* parent = GetParam().chain.empty() ? nullptr : &buildChain(rt, GetParam().chain);
    engine::Transform& t = rt.createObject("Object", parent).transform();
    t.setPosition({3.f, -1.f, 0.f});
    t.setRotationZ(25.f);
    expectNear(t.position().xy(), {3.f, -1.f});
    EXPECT_LT(angleGap(t.rotationZ(), 25.f), kTol) << t.rotationZ();
    // The second write must replace the first angle, not add to it, and turning must leave the
    // position alone.
    t.setRotationZ(-170.f);
    EXPECT_LT(angleGap(t.rotationZ(), -170.f), kTol) << t.rotationZ();
    expectNear(t.position().xy(), {3.f, -1.f});
}

TEST_P(WorldSetters, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    GameObject* parent = GetParam().chain.empty() ? nullptr : &buildChain(rt, GetParam().chain);
    // The pose is set while the object is still a root, so its world and local values are equal
    // before the parent changes.
    GameObject& o = rt.createObject("Object");
    o.transform().setPosition({3.f, -1.f, 0.f});
    o.transform().setRotationZ(25.f);
    o.setParent(parent, true);
    expectNear(o.transform().position().xy(), {3.f, -1.f});
    EXPECT_LT(angleGap(o.transform().rotationZ(), 25.f), kTol) << o.transform().rotationZ();
    // Keeping the world pose includes scale: under a parent scaled by -2 and 2, the local scale
    // has to cancel both the size and the mirror.
    expectNear(o.transform().lossyScale(), {1.f, 1.f});

    GameObject& local = rt.createObject("Local");
    local.transform().setLocalPosition({3.f, -1.f, 0.f});
    local.setParent(parent, false);
    expectNear(local.transform().localPosition().xy(), {3.f, -1.f});
}

// Each link scales x and y by the same amount, apart from sign. Uneven scale above a turned child
// would skew it, and no position, angle and scale could then restore the world pose.
INSTANTIATE_TEST_SUITE_P(
    Transform, WorldSetters,
    ::testing::Values(ParentCase{"Root", {}}, ParentCase{"RotatedAndScaled", {{{2, 1, 0}, {0, 0, 40}, {2, 2, 1}}}},
                      ParentCase{"Mirrored", {{{2, 1, 0}, {0, 0, 40}, {-2, 2, 1}}}},
                      ParentCase{"TurnedAboutY", {{{2, 1, 0}, {0, 180, 40}}}},
                      ParentCase{"MirroredGrandparent", {{{1, 0, 0}, {0, 0, 10}, {-1, 1, 1}}, {{0, 2, 0}, {0, 0, 35}}}},
                      ParentCase{"MirroredTwice",
                                 {{{1, 0, 0}, {0, 0, 10}, {-1, 1, 1}}, {{0, 2, 0}, {0, 0, 35}, {-1, 1, 1}}}}),
    CaseName());

TEST(Transform, ReparentingRefusesCycles) {
    engine::Log::setEcho(false);
    // This test has its own runtime holding just A and B, which is what makes the root count below
    // meaningful.
    engine::Runtime rt;
    GameObject& a = rt.createObject("A");
    GameObject& b = rt.createObject("B", &a);
    // B already hangs under A, so this would close a loop, and the next call would make A its own
    // parent. Both must leave A as the single root with B below it.
    a.setParent(&b);
    a.setParent(&a);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(rt.roots().size(), 1u);
}
