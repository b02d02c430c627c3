/*
 * Checks tweens that move, rotate, scale, fade, colour and resize game objects. A test creates its
 * objects in the fixture's runtime, starts tweens through on(object) or tweens.to(), advances time
 * with frames(), then reads the result back from the transform or component. Time moves just
 * through frames(), so the order of starting, stepping and destroying is part of what is tested.
 * Within a frame the tween phase runs before the flush that removes destroyed objects and
 * components, and the lifetime tests count on that order.
 */
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using tweentest::Label;
using tweentest::Rect;
using tweentest::Tint;

namespace {

class ObjectTweensTest : public tweentest::RuntimeFixture {};

// Compares each axis within 1e-4, enough for float rounding in the interpolation. The text in what
// tells apart checks that share this helper.
void expectVec(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

}  // namespace

TEST_F(ObjectTweensTest, MovesInWorldOrLocalSpaceOnOneAxisOrAll) {
    struct Case {
        const char* name;
        // Takes the ObjectTweens by value and returns the tween, so each row can hold a different
        // call with its own arguments.
        std::function<Tween&(ObjectTweens)> start;
        Vec3 local;  // expected local position at the end
    };
    // The child starts at local (1, 2, 3) under a parent at (10, 0, 0).
    const Case cases[] = {
        {"move", [](ObjectTweens t) -> Tween& { return t.move({20.f, 5.f, 1.f}, 1.f); }, {10.f, 5.f, 1.f}},
        {"moveX", [](ObjectTweens t) -> Tween& { return t.moveX(20.f, 1.f); }, {10.f, 2.f, 3.f}},
        {"moveY", [](ObjectTweens t) -> Tween& { return t.moveY(-4.f, 1.f); }, {1.f, -4.f, 3.f}},
        {"localMove", [](ObjectTweens t) -> Tween& { return t.localMove({4.f, 5.f, 6.f}, 1.f); }, {4.f, 5.f, 6.f}},
        {"localMoveX", [](ObjectTweens t) -> Tween& { return t.localMoveX(0.f, 1.f); }, {0.f, 2.f, 3.f}},
        {"localMoveZ", [](ObjectTweens t) -> Tween& { return t.localMoveZ(9.f, 1.f); }, {1.f, 2.f, 9.f}},
    };
    GameObject& parent = runtime.createObject("Parent");
    parent.transform().setLocalPosition({10.f, 0.f, 0.f});
    for (const Case& c : cases) {
        // A fresh child for each row, destroyed at the end of the pass, so every case starts from
        // (1, 2, 3). World targets lose the parent's offset: world x 20 under a parent at x 10
        // ends at local x 10, while y and z match because the parent has 0 there.
        GameObject& child = runtime.createObject("Child", &parent);
        child.transform().setLocalPosition({1.f, 2.f, 3.f});
        c.start(on(child));
        frames(0.5);
        frames(0.5);
        expectVec(child.transform().localPosition(), c.local, c.name);
        runtime.destroyNow(child);
    }
}

TEST_F(ObjectTweensTest, TweensOfDifferentAxesRunSideBySideOnOneObject) {
    GameObject& box = runtime.createObject("Box");
    auto& x = on(box).localMoveX(4.f, 1.f);
    // Linear easing makes the values in between plain fractions: after 0.25 s x is a quarter of 4,
    // and y, which lasts 0.5 s, is half of -2.
    x.setEase(Ease::Linear);
    auto& y = on(box).localMoveY(-2.f, 0.5f);
    y.setEase(Ease::Linear);
    on(box).scale(2.f, 1.f).setEase(Ease::Linear);
    EXPECT_EQ(on(box).tweenCount(), 3);
    frames(0.25);
    expectVec(box.transform().localPosition(), {1.f, -1.f, 0.f}, "after 0.25 s");
    frames(0.75);
    // y finished at 0.5 s and must stay at -2 while x and the scale run on to 1 s.
    expectVec(box.transform().localPosition(), {4.f, -2.f, 0.f}, "at the end");
    expectVec(box.transform().localScale(), {2.f, 2.f, 2.f}, "scale");
    EXPECT_EQ(on(box).tweenCount(), 0);

    // Killing the object's tweens stops them all where they stand.
    on(box).localMoveX(0.f, 1.f).setEase(Ease::Linear);
    on(box).localMoveY(0.f, 1.f).setEase(Ease::Linear);
    frames(0.5);
    EXPECT_EQ(on(box).killAll(), 2);
    frames(1.0);
    // In the half second before the kill x went from 4 to 2 and y from -2 to -1. The further
    // second would have brought both to 0 had they still been running.
    expectVec(box.transform().localPosition(), {2.f, -1.f, 0.f}, "killed halfway");
}

TEST_F(ObjectTweensTest, RotationsTakeTheShortestWayToEulerAngles) {
    GameObject& parent = runtime.createObject("Parent");
    parent.transform().setLocalEulerAngles({0.f, 0.f, 90.f});
    GameObject& arm = runtime.createObject("Arm", &parent);
    arm.transform().setLocalEulerAngles({0.f, 0.f, 170.f});

    // 170 -> -170 goes on through 180 (20 degrees), not back through 0 (340 degrees).
    on(arm).localRotate({0.f, 0.f, -170.f}, 1.f).setEase(Ease::Linear);
    frames(0.5);
    // The midpoint tells the two ways apart: the long way back would read 0 here.
    EXPECT_NEAR(arm.transform().localEulerAngles().z, 180.f, 1e-4);
    frames(0.5);
    EXPECT_NEAR(arm.transform().localEulerAngles().z, 190.f, 1e-4);  // the same angle as -170

    // World angles: with the parent at 90 the arm points at 280 = -80; to 0 is +80.
    on(arm).rotate({0.f, 0.f, 0.f}, 1.f).setEase(Ease::Linear);
    frames(0.5);
    // Halfway from -80 to 0. The angle is expected signed here, whereas localEulerAngles() above
    // gave 190 for -170.
    EXPECT_NEAR(arm.transform().rotationZ(), -40.f, 1e-3);
    frames(0.5);
    EXPECT_NEAR(arm.transform().rotationZ(), 0.f, 1e-3);
}

TEST_F(ObjectTweensTest, ScaleFromShowsAtOnceAndEndsOnTheOwnScale) {
    GameObject& tile = runtime.createObject("Tile");
    tile.transform().setLocalScale({0.42f, 0.42f, 0.42f});
    // The start value is written inside scaleFrom(), before setDelay() is chained, so the delay
    // holds back the motion but not the jump to 0.5. The tween is over at 0.5 + 0.3 = 0.8 s,
    // within the 1.25 s stepped below.
    on(tile).scaleFrom({0.5f, 0.5f, 0.5f}, 0.3f).setDelay(0.5f);
    expectVec(tile.transform().localScale(), {0.5f, 0.5f, 0.5f}, "at once");
    frames(0.25);
    expectVec(tile.transform().localScale(), {0.5f, 0.5f, 0.5f}, "during the delay");
    frames(1.0);
    // Compared without tolerance: the last step must land on the end value itself, not on a
    // rounded interpolation near it.
    EXPECT_EQ(tile.transform().localScale().x, 0.42f);  // exactly
}

TEST_F(ObjectTweensTest, UnscaledTweensRunAtTimeScaleZeroAndScaledOnesWait) {
    GameObject& button = runtime.createObject("Button");
    GameObject& crate = runtime.createObject("Crate");
    crate.transform().setLocalPosition({1.f, 1.f, 0.f});
    on(button).scale(0.9f, 0.1f).setUnscaled();
    on(crate).localMoveX(5.f, 0.1f);
    runtime.setTimeScale(0.f);
    frames(0.5);
    expectVec(button.transform().localScale(), {0.9f, 0.9f, 0.9f}, "unscaled");
    expectVec(crate.transform().localPosition(), {1.f, 1.f, 0.f}, "scaled, paused");
    EXPECT_EQ(on(crate).tweenCount(), 1);  // waiting, not dropped
    runtime.setTimeScale(1.f);
    frames(0.25);
    expectVec(crate.transform().localPosition(), {5.f, 1.f, 0.f}, "resumed");
}

TEST_F(ObjectTweensTest, TweensOnInactiveObjectsStillRun) {
    GameObject& panel = runtime.createObject("Panel");
    GameObject& star = runtime.createObject("Star", &panel);
    // Switching off the parent is enough to make the star inactive in the hierarchy.
    panel.setActive(false);
    ASSERT_FALSE(star.activeInHierarchy());
    on(star).localMoveY(3.f, 0.5f);
    frames(0.5);
    EXPECT_EQ(star.transform().localPosition().y, 3.f);
}

TEST_F(ObjectTweensTest, TweenWhoseTargetWasDestroyedStopsWithoutTouchingIt) {
    GameObject& box = runtime.createObject("Box");
    ObjectHandle boxHandle = box.handle();
    int reads = 0, writes = 0, updates = 0, completes = 0;
    // Ties a tween to the box's lifetime. The getter and setter touch nothing but counters, so
    // without setTarget() nothing would link these tweens to the box. Handles are kept because
    // they can still be looked up once the tween is gone, when a reference would dangle.
    auto track = [&](Tween& t) {
        t.setTarget(TweenTarget::object(box)).onUpdate([&] { ++updates; }).onComplete([&] { ++completes; });
        return t.handle();
    };
    auto getter = [&] { ++reads; return 0.f; };
    auto setter = [&](float) { ++writes; };
    TweenHandle running = track(tweens.to<float>(getter, setter, 1.f, 1.f));
    TweenHandle delayed = track(tweens.to<float>(getter, setter, 1.f, 1.f).setDelay(5.f));
    Tween& pausedTween = tweens.to<float>(getter, setter, 1.f, 1.f);
    TweenHandle paused = track(pausedTween);
    pausedTween.pause();
    on(box).localMoveX(4.f, 1.f);

    frames(0.25);
    // The start value is read when a tween first runs, not when it is created: the delayed and the
    // paused tween have not read theirs yet.
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(writes, 1);
    // Destroyed at this frame's flush: the tween phase comes first and still writes.
    runtime.destroy(box);
    frames(0.25);
    EXPECT_EQ(writes, 2);
    ASSERT_EQ(runtime.get(boxHandle), nullptr);
    const int updatesBefore = updates;
    // Long enough for the delayed tween to wait out its remaining 4.5 s and finish its 1 s run,
    // had it survived.
    frames(6.0);
    EXPECT_EQ(reads, 1);  // the delayed tween never read its start from a dead object
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(tweens.get(running), nullptr);
    EXPECT_EQ(tweens.get(delayed), nullptr);
    EXPECT_EQ(tweens.get(paused), nullptr);  // a paused tween goes too
    EXPECT_EQ(tweens.activeCount(), 0);

    // complete() on a dead target does nothing either.
    GameObject& other = runtime.createObject("Other");
    Tween& late = tweens.to<float>(getter, setter, 1.f, 1.f).setTarget(TweenTarget::object(other));
    late.onComplete([&] { ++completes; });
    runtime.destroyNow(other);
    // No frame has run since destroyNow(), so complete() itself has to notice that the target is
    // gone.
    late.complete();
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(completes, 0);
}

TEST_F(ObjectTweensTest, FadesAndColoursDriveTheColourComponentWhileItLives) {
    GameObject& sprite = runtime.createObject("Sprite");
    Tint& tint = sprite.addComponent<Tint>();
    tint.color = {1.f, 0.5f, 0.f, 1.f};
    on(sprite).fade(0.f, 0.5f).setEase(Ease::Linear);
    frames(0.25);
    EXPECT_FLOAT_EQ(tint.color.a, 0.5f);
    EXPECT_FLOAT_EQ(tint.color.g, 0.5f);  // a fade leaves the colour alone
    frames(0.25);
    EXPECT_EQ(tint.color.a, 0.f);

    on(sprite).color({0.f, 0.f, 1.f, 1.f}, 0.5f).setEase(Ease::Linear);
    frames(0.5);
    // The alpha goes from 0 back to 1 as well: color() drives four channels, unlike fade().
    EXPECT_EQ(tint.color, (Color{0.f, 0.f, 1.f, 1.f}));

    // fadeFrom shows its alpha at once; removing the component stops the tween.
    on(sprite).fadeFrom(0.f, 1.f);
    EXPECT_EQ(tint.color.a, 0.f);
    frames(0.25);
    runtime.destroyComponent(tint);
    frames(0.25);  // removed at this frame's flush
    // The tween phase came before the flush, so the tween still saw its component in that frame.
    // It is dropped in the next one.
    EXPECT_EQ(on(sprite).tweenCount(), 1);
    frames(0.25);
    EXPECT_EQ(on(sprite).tweenCount(), 0);
    EXPECT_NE(runtime.get(sprite.handle()), nullptr);
}

TEST_F(ObjectTweensTest, UiSizeAndAnchoredPositionDriveTheRectangle) {
    GameObject& panel = runtime.createObject("Panel");
    Rect& rect = panel.addComponent<Rect>();
    rect.position = {10.f, 20.f};
    on(panel).size({200.f, 80.f}, 0.5f);
    on(panel).anchorPosY(-300.f, 0.5f);
    frames(0.5);
    EXPECT_EQ(rect.size, (Vec2{200.f, 80.f}));
    // x keeps its 10 because anchorPosY() drives y alone, even with the size tween running on the
    // same rectangle.
    EXPECT_EQ(rect.position, (Vec2{10.f, -300.f}));
    on(panel).anchorPos({0.f, 0.f}, 0.5f);
    frames(0.5);
    EXPECT_EQ(rect.position, (Vec2{0.f, 0.f}));
}

TEST_F(ObjectTweensTest, MissingColourRectOrTextIsLoggedAndGivesADeadTween) {
    GameObject& bare = runtime.createObject("Bare");
    Tween& fade = on(bare).fade(0.f, 1.f);
    EXPECT_FALSE(fade.isActive());
    // A dead tween still accepts chained settings, so callers need no check before configuring it.
    fade.setDelay(1.f).onComplete([] { FAIL() << "a dead tween completed"; });
    EXPECT_FALSE(on(bare).size({1.f, 1.f}, 1.f).isActive());
    EXPECT_FALSE(on(bare).count(0, 10, 1.f).isActive());
    EXPECT_TRUE(Log::contains("/Bare: no colour to tween"));
    EXPECT_TRUE(Log::contains("/Bare: no UI rectangle to tween"));
    EXPECT_TRUE(Log::contains("/Bare: no text to tween"));
    // Covers the 1 s delay plus the 1 s duration, so a live fade would have reached onComplete()
    // and failed the test.
    frames(2.0);
    EXPECT_EQ(tweens.activeCount(), 0);
}
