/*
 * Finds out what is painted over what by drawing overlapping coloured squares offscreen and
 * reading pixels back. Sorting layer decides first, then sorting order, then the place in the
 * object tree, while distance from the camera has no say. Further tests cover culling, flipping,
 * tinting and lines. The fixture writes its pictures to a temporary folder and points the shared
 * Resources root at it, so its destructor has to undo that for the tests that follow.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/TestScene.h"

using namespace engine;

namespace {

// Solid red, green and blue squares of one unit over a 100 x 100 frame that shows 2 x 2
// units: the centre pixel tells which square is on top.
class RenderOrderTest : public ::testing::Test {
protected:
    RenderOrderTest() {
        Log::setEcho(false);
        Log::clear();
        rendertest::writeSolid(dir.path() / "red.png", 100, 100, 255, 0, 0);
        rendertest::writeSolid(dir.path() / "green.png", 100, 100, 0, 255, 0);
        rendertest::writeSolid(dir.path() / "blue.png", 100, 100, 0, 0, 255);
        // Sprite names such as "red" are looked up below this folder, so it must be set before a
        // square is drawn.
        Resources::setContentRoot(dir.str());
        system = &rt.addSystem<RenderSystem>({FramePhase::Late, FramePhase::Render}, OffscreenDevice::create(100, 100));
        system->setDrawEveryFrame(false);
        GameObject& cam = rt.createObject("Camera");
        cam.transform().setLocalPosition({0.f, 0.f, -10.f});
        Camera& c = cam.addComponent<Camera>();
        c.orthographicSize = 1.f;
        c.backgroundColor = Color::black();
    }
    ~RenderOrderTest() override {
        // The library's sprites outlast a single test, so they are dropped here; otherwise a later
        // test could be given a picture from this folder.
        SpriteLibrary::clear();
        Resources::useDefaultRoots();
        Log::setEcho(true);
    }

    // The colour serves as both object name and sprite name. Squares start at the same spot, so
    // they cover each other fully until a test moves one.
    SpriteRenderer& square(const char* colour, GameObject* parent = nullptr, int order = 0) {
        GameObject& o = rt.createObject(colour, parent);
        auto& s = o.addComponent<SpriteRenderer>();
        s.setSprite(colour);
        s.sortingOrder = order;
        return s;
    }
    // The colour at the centre: 'r', 'g', 'b' or '-' for the background.
    char top() {
        // Each call draws a new frame, which also renews the figures in lastStats.
        PixelBuffer p = rendertest::drawAndRead(rt);
        auto c = p.pixel(50, 50);
        // The squares are pure colours, so at most one channel passes 200 and the order of the
        // checks does not matter.
        return c[0] > 200 ? 'r' : c[1] > 200 ? 'g' : c[2] > 200 ? 'b' : '-';
    }

    // Declared before rt, so the folder is still there while the objects are being destroyed.
    testsupport::TempDir dir;
    Runtime rt;
    RenderSystem* system = nullptr;
};

TEST_F(RenderOrderTest, SortingOrderBeatsTreeOrder) {
    square("red", nullptr, 2);
    square("green", nullptr, 1);
    square("blue", nullptr, 1);
    // Green and blue come later in the tree, which would put them on top if their order were not
    // lower than red's.
    EXPECT_EQ(top(), 'r');
}

TEST_F(RenderOrderTest, TreeOrderDecidesTiesParentsBeforeChildren) {
    GameObject& root = rt.createObject("Root");
    auto& red = square("red", &root);
    square("green", &red.gameObject());
    square("blue", &root);
    EXPECT_EQ(top(), 'b');  // the later sibling covers the earlier one's child
    // Root's children are now blue, then red, so the drawing order becomes blue, red, green.
    red.gameObject().setSiblingIndex(1);
    EXPECT_EQ(top(), 'g');  // now red's subtree is drawn last, its child over it
}

TEST_F(RenderOrderTest, SortingLayerComesBeforeSortingOrder) {
    auto& red = square("red", nullptr, 100);
    auto& green = square("green", nullptr, -5);
    // Layer 1 wins although green's order is -5 against red's 100: order is compared within a
    // layer.
    green.sortingLayer = 1;
    EXPECT_EQ(top(), 'g');
    red.sortingLayer = 2;
    EXPECT_EQ(top(), 'r');
}

TEST_F(RenderOrderTest, DepthNeverHides) {
    auto& red = square("red");
    auto& green = square("green");
    green.transform().setLocalPosition({0.f, 0.f, 5.f});   // farther from the camera
    red.transform().setLocalPosition({0.f, 0.f, -5.f});    // nearer
    // Red is 5 units from the camera and green 15, yet green covers red because it comes later in
    // the tree.
    EXPECT_EQ(top(), 'g');
}

TEST_F(RenderOrderTest, OnlyEnabledRenderersOfActiveObjectsInViewAreDrawn) {
    auto& red = square("red");
    auto& green = square("green");
    auto& blue = square("blue");
    // The view spans x from -1 to 1, and this square from 4.5 to 5.5, so it is culled and not
    // drawn.
    blue.transform().setLocalPosition({5.f, 0.f, 0.f});
    EXPECT_EQ(top(), 'g');
    EXPECT_EQ(system->lastStats().culled, 1);
    EXPECT_FALSE(blue.isVisible());
    EXPECT_TRUE(red.isVisible());
    green.setEnabled(false);
    EXPECT_EQ(top(), 'r');
    red.gameObject().setActive(false);
    EXPECT_EQ(top(), '-');
    // Half a unit past the edge of the view still meets it.
    blue.transform().setLocalPosition({1.49f, 0.f, 0.f});
    // isVisible already reflects the new position, with the left edge at 0.99 inside the view.
    // lastStats still describes the previous frame, in which nothing was drawn, until top draws
    // another.
    EXPECT_TRUE(blue.isVisible());
    EXPECT_EQ(system->lastStats().drawn, 0);
    top();
    EXPECT_EQ(system->lastStats().drawn, 1);
}

TEST_F(RenderOrderTest, FlipAndTintReachTheFrame) {
    // Left half red, right half blue: mirrored, the blue shows on the left.
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        // Blue is painted over columns 50 to 99 of the red surface. The surface belongs to this
        // block and is freed once the file is saved.
        SDL_Rect right{50, 0, 50, 100};
        SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
        IMG_SavePNG(s, (dir.path() / "half.png").string().c_str());
        SDL_FreeSurface(s);
    }
    auto& half = square("half");
    PixelBuffer p = rendertest::drawAndRead(rt);
    // A unit is 50 pixels here, so the square covers pixels 25 to 75, and x = 30 and x = 70 fall
    // in its left and right halves.
    EXPECT_GT(p.pixel(30, 50)[0], 200);
    half.flipX = true;
    p = rendertest::drawAndRead(rt);
    EXPECT_GT(p.pixel(30, 50)[2], 200);
    EXPECT_GT(p.pixel(70, 50)[0], 200);
    half.color = {1.f, 1.f, 1.f, 0.5f};
    p = rendertest::drawAndRead(rt);
    // Half of full red over the black background is 255 * 0.5, about 128; the tolerance allows for
    // rounding in the blend.
    EXPECT_NEAR(p.pixel(70, 50)[0], 128, 3);
}

TEST_F(RenderOrderTest, LineIsDrawnWithItsWidthAndColour) {
    GameObject& o = rt.createObject("Line");
    auto& line = o.addComponent<LineRenderer>();
    line.positions = {{-1.f, 0.f, 0.f}, {1.f, 0.f, 0.f}};
    line.setWidth(0.2f);  // 10 pixels
    line.setColor(Color::fromBytes(0, 255, 0));
    PixelBuffer p = rendertest::drawAndRead(rt);
    EXPECT_GT(p.pixel(50, 50)[1], 200);
    // Ten pixels around the middle row reach from about 45 to 55, so row 46 is inside the line and
    // row 40 outside.
    EXPECT_GT(p.pixel(50, 46)[1], 200);
    EXPECT_LT(p.pixel(50, 40)[1], 50);
    // In the object's space the line moves and turns with it.
    line.useWorldSpace = false;
    // Turned by 90 degrees about z the line stands upright, so it lights the middle column at row
    // 20 and leaves the old spot at x = 20 dark.
    o.transform().setLocalEulerAngles({0.f, 0.f, 90.f});
    p = rendertest::drawAndRead(rt);
    EXPECT_GT(p.pixel(50, 20)[1], 200);
    EXPECT_LT(p.pixel(20, 50)[1], 50);
}

}  // namespace
