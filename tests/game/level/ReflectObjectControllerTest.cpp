/*
 * Gives a ReflectObjectController a movement record through OnSetupActionData, runs frames of a
 * sixtieth of a second and checks where the object ends up. The action starts from that call, so
 * anything it depends on, such as the start position or the child to move, is set beforehand.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "game/level/ReflectObjectController.h"

using namespace game;

namespace {

class ReflectObjectControllerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::TweenManager::of(runtime); }
    // An object at (1, 2, 3) whose controller takes a level record's movement.
    ReflectObjectController& place(const ActionData& action) {
        auto& obj = runtime.createObject("Mover");
        // Three different coordinates, so an axis that should not move can be told from one that
        // was sent to 0.
        obj.transform().setLocalPosition({1, 2, 3});
        auto& c = obj.addComponent<ReflectObjectController>();
        c.OnSetupActionData(action);
        return c;
    }
    void run(float seconds) {
        // Adding a half before the cast rounds to the nearest frame count, so 1.2 seconds gives 72
        // frames even if the product falls slightly short.
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) runtime.frame(1.f / 60);
    }
    engine::Runtime runtime;
};

// A move that runs once and takes one second; tests change single fields from there.
ActionData move(engine::Vec3 to) {
    ActionData a;
    a.ActionType = 1;
    a.EndValue = to;
    a.ActionTime = 1.f;
    a.loop = 1;
    return a;
}

}  // namespace

// In these cases a zero x with a nonzero y moves y alone, and a zero y moves x alone, even to 0.
// With x and y both nonzero all three axes move; a z target by itself has no effect.
TEST_F(ReflectObjectControllerTest, MoveChoosesItsAxesFromTheTarget) {
    struct Case {
        engine::Vec3 to;
        engine::Vec3 expected;
    };
    const Case cases[] = {
        {{0, 0, 5}, {0, 2, 3}},  // only x, to 0
        {{0, 4, 5}, {1, 4, 3}},  // only y
        {{2, 4, 5}, {2, 4, 5}},  // all three
        {{7, 0, 9}, {7, 2, 3}},  // only x
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to.x * 100 + c.to.y * 10 + c.to.z);
        auto& ctrl = place(move(c.to));
        // A little longer than the one-second move, so the end position is reached.
        run(1.2f);
        engine::Vec3 p = ctrl.transform().localPosition();
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-4f);
        runtime.destroyNow(ctrl.gameObject());
    }
}

TEST_F(ReflectObjectControllerTest, EndlessYoyoGoesBackAndForthAndStopsWhereItStands) {
    ActionData a = move({5, 0, 0});
    a.loop = -1;
    a.loopType = 1;
    auto& ctrl = place(a);
    run(1.f);
    EXPECT_NEAR(ctrl.transform().localPosition().x, 5.f, 0.1f);
    run(1.f);
    EXPECT_NEAR(ctrl.transform().localPosition().x, 1.f, 0.1f);
    // Each leg between 1 and 5 takes a second. Ten and a half more seconds are ten full legs, back
    // at 1, and half a leg out, which gives 3.
    run(10.5f);
    float mid = ctrl.transform().localPosition().x;
    EXPECT_NEAR(mid, 3.f, 0.2f);  // still going, half way out
    ctrl.StopAction();
    run(1.f);
    // Compared with the value read before stopping, so neither a jump to an end nor one further
    // step goes unnoticed.
    EXPECT_FLOAT_EQ(ctrl.transform().localPosition().x, mid);
    ctrl.StopAction();  // twice is harmless
}

TEST_F(ReflectObjectControllerTest, ChildPartMovesAloneAndScaleStartsNothing) {
    auto& obj = runtime.createObject("Machine");
    auto& arm = runtime.createObject("Arm", &obj);
    auto& ctrl = obj.addComponent<ReflectObjectController>();
    // Set before the action is handed over, so the rotation goes to the arm and the machine itself
    // stays at 0.
    ctrl.actionOnchild = arm.handle();
    ActionData rotate;
    rotate.ActionType = 2;
    rotate.EndValue = {0, 0, 90};
    ctrl.OnSetupActionData(rotate);
    run(1.2f);
    EXPECT_NEAR(arm.transform().rotationZ(), 90.f, 1e-3f);
    EXPECT_FLOAT_EQ(obj.transform().rotationZ(), 0.f);

    ActionData scale = move({3, 3, 3});
    scale.ActionType = 3;
    auto& still = place(scale);
    run(1.2f);
    EXPECT_FLOAT_EQ(still.transform().localPosition().x, 1.f);
    // An action of type 3 leaves the tween handle null, and the position keeps its starting x of
    // 1.
    EXPECT_TRUE(still.tween.isNull());
}
