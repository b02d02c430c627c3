/*
 * Checks how a camera converts between pixels and world units, how the main camera is picked, and
 * how a shake shifts the view while the transform stays put. The fixture places the camera away
 * from the origin, so a conversion that forgot its position would give wrong numbers. Tests of the
 * view set a pixel size first, since the visible width follows from the frame's aspect. Shakes are
 * stepped either through whole Runtime frames or directly by advance.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        Log::setEcho(false);
        Log::clear();
        GameObject& o = rt.createObject("Main Camera");
        o.transform().setLocalPosition({1.5f, -2.f, -10.f});
        camera = &o.addComponent<Camera>();
    }
    ~CameraTest() override { Log::setEcho(true); }

    Runtime rt;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, PortraitViewIsTenUnitsWideAtNineBySixteen) {
    // The three sizes share the aspect 9:16, so the view must come out the same whatever the
    // resolution: 160 / 9 units high times 720 / 1280 is 10 wide.
    for (auto [w, h] : {std::pair{720, 1280}, {540, 960}, {360, 640}}) {
        camera->setPixelSize(w, h);
        WorldRect v = camera->viewRect();
        EXPECT_NEAR(v.width(), 10.f, 1e-4f) << w << "x" << h;
        EXPECT_NEAR(v.height(), 160.f / 9.f, 1e-4f);
        EXPECT_EQ(v.center(), Vec2(1.5f, -2.f));
    }
    // A wider frame shows more of the level sideways, the same height.
    camera->setPixelSize(1280, 1280);
    EXPECT_NEAR(camera->viewRect().width(), 160.f / 9.f, 1e-4f);
}

TEST_F(CameraTest, AMinimumAspectKeepsTheWidthOnTallerFrames) {
    // Below this aspect the width is held and the height grows. At 360 x 800 the aspect is 0.45,
    // so 10 / 0.45 = 200 / 9 units of height. The square frame is above the minimum and keeps the
    // normal height.
    camera->minAspect = 9.f / 16.f;
    struct Case {
        int w, h;
        float width, height;
    };
    for (Case c : {Case{360, 640, 10.f, 160.f / 9.f}, Case{360, 800, 10.f, 200.f / 9.f}, Case{720, 720, 160.f / 9.f, 160.f / 9.f}}) {
        camera->setPixelSize(c.w, c.h);
        EXPECT_NEAR(camera->viewRect().width(), c.width, 1e-4f) << c.w << "x" << c.h;
        EXPECT_NEAR(camera->viewRect().height(), c.height, 1e-4f) << c.w << "x" << c.h;
        // Touches still land where they are drawn.
        Vec2 corner = camera->viewRect().min;
        // Screen y counts down from the top, so the lower edge of the view lands on the full pixel
        // height, also when the minimum aspect has stretched the view.
        EXPECT_NEAR(camera->worldToScreen(corner).y, float(c.h), 1e-2f);
    }
}

TEST_F(CameraTest, ScreenAndWorldConvertBothWays) {
    camera->setPixelSize(540, 960);
    WorldRect v = camera->viewRect();
    // A 540 pixel frame shows 10 units, so a unit is 54 pixels. In the last case 27 pixels are 0.5
    // units from the left, and y = 900 is 60 pixels, or 60 / 54 units, above the bottom.
    struct Case {
        Vec2 screen, world;
    } cases[] = {
        {{0.f, 0.f}, {v.min.x, v.max.y}},      // top-left corner of the frame
        {{540.f, 960.f}, {v.max.x, v.min.y}},  // bottom-right
        {{270.f, 480.f}, {1.5f, -2.f}},        // centre: the camera's position
        {{27.f, 900.f}, {v.min.x + 0.5f, v.min.y + 60.f / 54.f}},
    };
    for (const Case& c : cases) {
        Vec2 w = camera->screenToWorld(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4f);
        EXPECT_NEAR(w.y, c.world.y, 1e-4f);
        Vec2 back = camera->worldToScreen(w);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
        // The matrix has to agree with worldToScreen, or things drawn through it would part from
        // the points that input is converted to.
        Vec2 m = camera->worldToScreenMatrix().apply(c.world);
        EXPECT_NEAR(m.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(m.y, c.screen.y, 1e-3f);
    }
    // Screen depth 0 is the camera's own plane; a depth counts from there.
    EXPECT_FLOAT_EQ(camera->screenToWorldPoint({10.f, 10.f, 0.f}).z, -10.f);
    // World z is the camera's -10 plus the depth of 10, giving 0; the next check goes the other
    // way, 0 - (-10) = 10.
    EXPECT_FLOAT_EQ(camera->screenToWorldPoint({10.f, 10.f, 10.f}).z, 0.f);
    EXPECT_FLOAT_EQ(camera->worldToScreenPoint({0.f, 0.f, 0.f}).z, 10.f);
}

TEST_F(CameraTest, MainCameraPrefersTheTagThenTheFirstEnabled) {
    GameObject& other = rt.createObject("Other");
    Camera& second = other.addComponent<Camera>();
    // Neither camera has been tagged by the test, so the one created first is chosen.
    EXPECT_EQ(Camera::main(), camera);
    other.setTag("MainCamera");
    EXPECT_EQ(Camera::main(), &second);
    // The tag does not help a camera on an inactive object, and the choice falls back to the first
    // one. Once that is disabled too, the result is null, which callers must expect.
    other.setActive(false);
    EXPECT_EQ(Camera::main(), camera);
    camera->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ShakeMovesTheViewForItsDurationAndLeavesTheCameraAtRest) {
    rt.addSystem<RenderSystem>({FramePhase::Late, FramePhase::Render});
    auto& shake = camera->gameObject().addComponent<CameraShake>();
    shake.presets = CameraShake::defaultPresets();
    const Vec3 rest = camera->transform().position();
    shake.play(3);  // 0.6 s, 0.45 units
    float largest = 0.f;
    int framesShaking = 0;
    // Sixty frames make one second, well past the 0.6 s shake, so the loop sees both the motion
    // and the rest after it.
    for (int i = 0; i < 60; ++i) {
        rt.frame(1.f / 60.f);
        float off = camera->shakeOffset().length();
        largest = std::max(largest, off);
        if (off > 0.f) ++framesShaking;
        EXPECT_LE(off, 0.45f + 1e-4f);
        // The shake lives in an offset of its own, so code that reads the camera's position is not
        // disturbed by it.
        EXPECT_EQ(camera->transform().position(), rest);
    }
    // Lower limits catch a shake that does nothing. About 36 of the frames fall within 0.6 s, and
    // asking for 30 leaves room for a few with no offset.
    EXPECT_GT(largest, 0.1f);
    EXPECT_GE(framesShaking, 30);
    EXPECT_FALSE(shake.isShaking());
    EXPECT_EQ(camera->shakeOffset(), Vec2{});
    EXPECT_EQ(camera->viewCenter(), Vec2(1.5f, -2.f));
}

TEST_F(CameraTest, ShakePresetsByIndexAndByName) {
    auto& shake = camera->gameObject().addComponent<CameraShake>();
    shake.presets = CameraShake::defaultPresets();
    shake.play(7);  // outside the list: entry 0, with a log line
    EXPECT_TRUE(shake.isShaking());
    EXPECT_TRUE(Log::contains("camera shake preset 7 does not exist: playing preset 0"));
    // The shake from preset 0 is stopped first; otherwise isShaking would still be true after the
    // failed lookup by name.
    shake.stop();
    shake.play("nothing like it");
    EXPECT_FALSE(shake.isShaking());
    EXPECT_TRUE(Log::contains("camera shake preset not found: nothing like it"));
    shake.play("small explosion");
    EXPECT_TRUE(shake.isShaking());
}

TEST_F(CameraTest, ShakePathIsTheSameOnEveryRun) {
    // Two fresh shakes stand for two runs: neither touches the game's random numbers.
    auto path = [&](const char* name) {
        auto& s = rt.createObject(name).addComponent<CameraShake>();
        s.presets = CameraShake::defaultPresets();
        s.play("small explosion");
        std::vector<Vec2> out;
        // advance is called directly, with no Runtime frame in between, so both paths take the
        // same ten steps of 0.02 s.
        for (int i = 0; i < 10; ++i) {
            s.advance(0.02f);
            out.push_back(s.offset());
        }
        return out;
    };
    auto a = path("A"), b = path("B");
    // Exact equality is meant here: the same steps from the same start must give identical floats.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << i;
    // Two paths of zeros would also be equal, so one offset is checked to be real movement.
    EXPECT_GT(a[3].length(), 0.f);
}

}  // namespace
