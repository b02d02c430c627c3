/*
 * Draws one scene through a real window and then through the offscreen device, and compares the
 * two pictures. The scene is built and stepped once, and only the device inside the render system
 * is swapped between the draws, so differences come from the renderers and not from moving
 * particles. Without a display or a window the test is skipped.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowDevice.h"
#include "tests/engine/render/TestScene.h"

using namespace engine;

namespace {

// The window and the offscreen frame of one scene: same size, and a mean absolute
// difference per channel under 3% (a hardware renderer filters a little differently).
TEST(WindowOffscreenTest, WindowShowsTheSamePictureAsTheOffscreenFrame) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run to compare a real window";
    Log::setEcho(false);
    rendertest::SceneContent content;
    Runtime rt;
    std::string why;
    WindowDevice::Options options;
    options.width = rendertest::kWidth;
    options.height = rendertest::kHeight;
    auto window = WindowDevice::create(options, &why);
    if (!window) GTEST_SKIP() << "no window: " << why;
    // Copied now because the window is moved into the render system on the next line, while the
    // name is needed for the messages at the end.
    const std::string rendererName = window->rendererName();
    auto& rs = rt.addSystem<RenderSystem>({FramePhase::Late, FramePhase::Render}, std::move(window));
    rs.setDrawEveryFrame(false);
    rendertest::buildScene(rt);

    // Read back before present(), since SDL does not guarantee the contents of the back buffer
    // afterwards.
    PixelBuffer shown = rendertest::drawAndRead(rt);
    rs.device()->present();
    rs.setDevice(OffscreenDevice::create(rendertest::kWidth, rendertest::kHeight));
    PixelBuffer offscreen = rendertest::drawAndRead(rt);

    ASSERT_EQ(shown.width(), offscreen.width());
    ASSERT_EQ(shown.height(), offscreen.height());
    auto diff = PixelBuffer::meanAbsDiff(shown, offscreen);
    std::printf("renderer %s, mean difference per channel %.4f %.4f %.4f\n", rendererName.c_str(), diff[0], diff[1], diff[2]);
    for (int c = 0; c < 3; ++c) EXPECT_LT(diff[static_cast<size_t>(c)], 0.03) << "channel " << c << " with the " << rendererName << " renderer";
    Log::setEcho(true);
}

}  // namespace
