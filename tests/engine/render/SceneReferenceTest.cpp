/*
 * Draws the shared test scene into an offscreen device and compares the pixels with a stored PNG.
 * If that picture does not exist, or the update variable is set, the new frame is written as the
 * reference and the test reports a skip instead of a pass.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/TestScene.h"

using namespace engine;

namespace {

// Largest mean difference per channel against the reference: room for another FreeType
// build's antialiasing, far below what a misplaced sprite or a lost mark costs.
constexpr double kTolerance = 0.006;

TEST(SceneReferenceTest, OffscreenFrameMatchesTheCheckedInPicture) {
    Log::setEcho(false);
    rendertest::SceneContent content;
    Runtime rt;
    auto& rs = rt.addSystem<RenderSystem>({FramePhase::Late, FramePhase::Render},
                                          OffscreenDevice::create(rendertest::kWidth, rendertest::kHeight));
    // The frames run by buildScene() are only there to move the scene on; the picture comes from
    // the single draw in drawAndRead().
    rs.setDrawEveryFrame(false);
    rendertest::buildScene(rt);
    PixelBuffer frame = rendertest::drawAndRead(rt);
    // drawAndRead() returns an empty buffer when it has nothing to draw with; this stops such a
    // buffer from being saved as the reference.
    ASSERT_EQ(frame.width(), rendertest::kWidth);

    const std::string reference = rendertest::referenceDir() + "/scene.png";
    if (std::getenv("RICOCHET_UPDATE_REFERENCES") || !std::filesystem::exists(reference)) {
        std::filesystem::create_directories(rendertest::referenceDir());
        ASSERT_TRUE(frame.savePng(reference));
        GTEST_SKIP() << "reference picture written to " << reference << ": look at it, then check it in";
    }
    auto expected = PixelBuffer::loadPng(reference);
    ASSERT_TRUE(expected) << "cannot read " << reference;
    auto diff = PixelBuffer::meanAbsDiff(frame, *expected);
    // Channels are judged separately, so a mean of 0.007 in red alone fails even when green and
    // blue match exactly.
    if (diff[0] > kTolerance || diff[1] > kTolerance || diff[2] > kTolerance) {
        frame.savePng("scene_actual.png");
        ADD_FAILURE() << "frame differs from " << reference << " (mean per channel " << diff[0] << ", " << diff[1]
                      << ", " << diff[2] << "); this frame is in scene_actual.png";
    }
    Log::setEcho(true);
}

}  // namespace
