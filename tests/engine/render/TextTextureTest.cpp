/*
 * Checks how text becomes pictures and that a picture is made again only when the text or style
 * calls for it, with rasterCount() as the measure. Three tests drive TextTexture directly; the
 * last goes through a TextRenderer in a running Runtime. The checks compare sizes and pixels with
 * one another instead of with fixed numbers where the result depends on the installed font.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextTexture.h"
#include "tests/engine/render/TestScene.h"

using namespace engine;

namespace {

class TextTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp() keeps the test body from running, while TearDown() still runs and
        // turns the echo on again.
        if (FontLibrary::resolve("").empty()) GTEST_SKIP() << "no system font installed";
        Log::setEcho(false);
        Log::clear();
    }
    void TearDown() override { Log::setEcho(true); }
};

TEST_F(TextTextureTest, RasterisedOnlyWhenTextOrStyleChanges) {
    TextTexture t;
    TextStyle s;
    s.pixelSize = 30;
    EXPECT_TRUE(t.set("Score 10", s));
    int w = t.width();
    EXPECT_GT(w, 0);
    EXPECT_EQ(t.rasterCount(), 1);
    // set() returns false when neither text nor style differs from the last call, and the picture
    // is kept.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(t.set("Score 10", s));
    EXPECT_EQ(t.width(), w);
    EXPECT_EQ(t.rasterCount(), 1);
    t.set("Score 100", s);
    EXPECT_GT(t.width(), w);
    EXPECT_EQ(t.rasterCount(), 2);
    s.pixelSize = 60;
    t.set("Score 100", s);
    // The returned height is not needed; asking for it makes sure the picture for the new size has
    // been made before the count is read.
    t.height();
    EXPECT_EQ(t.rasterCount(), 3);
    t.set("", s);
    EXPECT_EQ(t.width(), 0);
    EXPECT_EQ(t.rasterCount(), 3);  // nothing to draw, nothing made
}

TEST_F(TextTextureTest, LineFeedsAndWrappingMakeLines) {
    TextStyle s;
    s.pixelSize = 24;
    TextTexture one, two, wrapped;
    one.set("Three stars well done", s);
    two.set("Three stars\nwell done", s);
    TextStyle narrow = s;
    // Half the width of the single line cannot hold the whole text, so it has to break at least
    // once.
    narrow.wrapWidth = one.width() / 2;
    wrapped.set("Three stars well done", narrow);
    EXPECT_GE(two.height(), one.height() * 2 - 2);
    EXPECT_LT(two.width(), one.width());
    EXPECT_GE(wrapped.height(), one.height() * 2 - 2);
    EXPECT_LE(wrapped.width(), narrow.wrapWidth);
}

TEST_F(TextTextureTest, CombiningMarksComposeLikePrecomposedLetters) {
    // "bỏ" typed as o + U+0309 shapes to the same picture as the precomposed letter.
    TextStyle s;
    s.pixelSize = 40;
    TextTexture combined, precomposed;
    combined.set("bo\xcc\x89", s);
    precomposed.set("b\xe1\xbb\x8f", s);
    // Equal sizes are required before the loop, which uses the bounds of one surface to index
    // both.
    ASSERT_EQ(combined.width(), precomposed.width());
    ASSERT_EQ(combined.height(), precomposed.height());
    SDL_Surface* a = combined.surface();
    SDL_Surface* b = precomposed.surface();
    ASSERT_TRUE(a && b);
    long differing = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            // Pitch is in bytes and the pixels are read as 32-bit values, so it is divided by 4 to
            // step a row.
            uint32_t pa = static_cast<uint32_t*>(a->pixels)[y * (a->pitch / 4) + x];
            uint32_t pb = static_cast<uint32_t*>(b->pixels)[y * (b->pitch / 4) + x];
            differing += (pa >> 24) != (pb >> 24);
        }
    EXPECT_EQ(differing, 0);
}

TEST_F(TextTextureTest, TextRendererKeepsItsPictureAcrossFramesAndColours) {
    Runtime rt;
    auto& rs = rt.addSystem<RenderSystem>({FramePhase::Late, FramePhase::Render}, OffscreenDevice::create(180, 320));
    GameObject& cam = rt.createObject("Camera");
    cam.transform().setLocalPosition({0.f, 0.f, -10.f});
    cam.addComponent<Camera>();
    auto& label = rt.createObject("Label").addComponent<TextRenderer>();
    label.setText("Level 3");
    for (int i = 0; i < 10; ++i) {
        // The colour changes on every pass, with the blend going from 0 to 0.9, yet the count must
        // stay at 1: colour is not part of what is rasterised.
        label.color = Color::lerp(Color::white(), Color::clear(), i / 10.f);
        rt.frame(1.f / 60.f);
    }
    EXPECT_EQ(label.texture().rasterCount(), 1);
    // Drawn 1:1: 40 px at 100 px per unit is 0.4 units, 7.2 frame pixels at 18 per unit.
    EXPECT_EQ(label.texture().style().pixelSize, 7);
    // The bounds follow the rounded picture, not the nominal 0.4 units: its height in pixels
    // divided by 18 pixels per unit.
    EXPECT_NEAR(label.worldBounds().height(), label.texture().height() / 18.f, 1e-4f);
    label.setText("Level 4");
    rt.frame(1.f / 60.f);
    EXPECT_EQ(label.texture().rasterCount(), 2);
    (void)rs;
}

}  // namespace
