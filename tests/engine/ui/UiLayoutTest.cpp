/*
 * Checks the geometry of the UI: how big the canvas is, where anchors, pivots and sizes put a
 * rect, and how row and grid layouts arrange their children. Each test builds elements through the
 * fixture's scene, sets layout fields, then either reads the rects at once or runs frames first so
 * that layouts and tweens can act. Expected values are worked out by hand in canvas units and
 * compared with what the rects report. Where a result is in world units, the canvas's
 * worldPerUnit() or worldToCanvas() bridges the two.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/ObjectTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiGridLayout.h"
#include "engine/ui/UiRowLayout.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Both axes use EXPECT, so a wrong x does not hide a wrong y. A failure is reported at these lines
// and not at the caller, which is why loops over cases add a SCOPED_TRACE.
void expectNear(Vec2 actual, Vec2 expected, float tol = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

class UiLayoutTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so no element or camera setting carries
    // over from one test to the next.
    uitest::UiScene scene;
};

TEST_F(UiLayoutTest, TheCanvasCoversTheCameraViewAtEveryAspect) {
    struct Case {
        int w, h;
        float match;
        Vec2 canvasSize;
    };
    // With match 0 the canvas keeps its 720 width and the height follows the frame: 1280 * 720 /
    // 900 = 1024. With match 1 it keeps the 1280 height, and the width becomes 900 * 1280 / 1280 =
    // 900.
    const Case cases[] = {
        {720, 1280, 0.5f, {720.f, 1280.f}},
        {1080, 1920, 0.5f, {720.f, 1280.f}},  // same aspect, more pixels: same canvas
        {900, 1280, 0.f, {720.f, 1024.f}},    // wider frame, width kept
        {900, 1280, 1.f, {900.f, 1280.f}},    // wider frame, height kept
        {720, 1600, 0.f, {720.f, 1600.f}},    // taller phone
    };
    // A one-unit square in the upper-right corner, 10 canvas units in from both edges.
    GameObject& corner = scene.element("Corner", nullptr, {-10.f, -10.f}, {72.f, 72.f}, {1.f, 1.f}, {1.f, 1.f});
    auto* rect = corner.getComponent<UiRect>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match));
        // No frame runs between these two changes and the reads below, so canvas and rects have to
        // answer from the current camera and match values, not from ones stored by an earlier
        // frame.
        scene.camera->setPixelSize(c.w, c.h);
        scene.canvas->matchWidthOrHeight = c.match;
        expectNear(scene.canvas->canvasSize(), c.canvasSize, 0.05f);
        const WorldRect view = scene.camera->viewRect();
        const WorldRect whole = scene.canvas->worldRect();
        expectNear(whole.min, view.min);
        expectNear(whole.max, view.max);
        const float s = scene.canvas->worldPerUnit();
        const WorldRect r = rect->worldRect();
        // Anchor and pivot are both the upper-right corner, so the position (-10, -10) is the gap
        // between the two corners. Multiplying by s turns canvas units into world units.
        expectNear(r.max, view.max - Vec2{10.f * s, 10.f * s});
        expectNear(r.size(), {72.f * s, 72.f * s});
        // The world position is the pivot, here the rect's upper-right corner.
        expectNear(corner.transform().position().xy(), r.max);
    }
    // On the 9:16 reference frame 72 canvas units are one world unit.
    scene.camera->setPixelSize(720, 1280);
    // The match value left over from the last case does not matter here: at 720 x 1280 the frame
    // has the canvas's own proportions, so keeping the width and keeping the height give the same
    // scale.
    EXPECT_NEAR(rect->worldRect().width(), 1.f, 1e-4f);
}

TEST_F(UiLayoutTest, AnchorsPivotAndSizePlaceTheRectInItsParent) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        WorldRect expected;  // in the parent's space (400 x 200, centred at its origin)
    };
    // Pinned lower-left: the parent's corner (-200, -100) plus (10, 20) gives min (-190, -80), and
    // the size 100 x 50 gives max (-90, -30). When the anchors are apart, sizeDelta is added to
    // the span between them, so -20 on a width of 400 leaves 380, from -190 to 190.
    const Case cases[] = {
        {"pinned at the centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {{-50, -25}, {50, 25}}},
        {"pinned lower-left, pivot lower-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {{-190, -80}, {-90, -30}}},
        {"pinned upper-right, pivot upper-right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 40}, {{155, 55}, {195, 95}}},
        {"stretched full", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {{-200, -100}, {200, 100}}},
        {"stretched with a margin of 10", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}, {{-190, -90}, {190, 90}}},
        {"a bar along the top", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 30}, {{-200, 70}, {200, 100}}},
    };
    GameObject& parent = scene.element("Parent", nullptr, {0, 0}, {400, 200});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The children of earlier cases stay under the parent. That does no harm, because the
        // parent has no layout component that would arrange them together.
        GameObject& child = scene.element(c.what, &parent, {0, 0}, {0, 0});
        auto* r = child.getComponent<UiRect>();
        r->anchorMin = c.anchorMin;
        r->anchorMax = c.anchorMax;
        r->pivot = c.pivot;
        r->sizeDelta = c.sizeDelta;
        // The position is set after the anchors, pivot and size that it is measured against. The
        // explicit refresh() takes the place of a frame, since this test runs none.
        r->setAnchoredPosition(c.position);
        r->refresh();
        const Vec2 pos = child.transform().localPosition().xy();
        // rect() is relative to the child's pivot, so adding the local position gives parent
        // space. For the lower-left case rect() starts at (0, 0) and the position itself is (-190,
        // -80).
        WorldRect local = r->rect();
        expectNear(pos + local.min, c.expected.min);
        expectNear(pos + local.max, c.expected.max);
        expectNear(r->anchoredPosition(), c.position);
    }
}

TEST_F(UiLayoutTest, TheTransformStaysTheTruthAndChildrenFollowTheirAnchors) {
    GameObject& panel = scene.element("Panel", nullptr, {0, 0}, {400, 400});
    // Anchor and pivot are both at the top centre, so the title hangs 20 units below the panel's
    // top edge.
    GameObject& title = scene.element("Title", &panel, {0, -20}, {300, 60}, {.5f, 1.f}, {.5f, 1.f});
    auto* pr = panel.getComponent<UiRect>();
    auto* tr = title.getComponent<UiRect>();
    scene.frames(1);
    expectNear(tr->anchoredPosition(), {0, -20});

    // Growing the panel moves the title with the top edge; its anchored position stays.
    Vec2 before = title.transform().position().xy();
    // The panel gains 200 units of height around its centre, so its top edge rises by 100, and
    // that is the distance the title has to travel.
    pr->sizeDelta = {400, 600};
    scene.frames(1);
    expectNear(tr->anchoredPosition(), {0, -20});
    expectNear(title.transform().position().xy() - before, {0.f, 100.f * scene.canvas->worldPerUnit()});

    // Moving the object in world units (a slide tween) is kept by the layout.
    Vec3 p = title.transform().position();
    title.transform().setPosition({p.x, p.y - 1.f, p.z});
    // Two frames, so that a layout pass writing the old place back would be noticed.
    scene.frames(2);
    EXPECT_NEAR(title.transform().position().y, p.y - 1.f, 1e-4f);
    // The world move shows up in the anchored position instead. With 72 canvas units to a world
    // unit, moving down by 1 takes it from -20 to -92.
    EXPECT_NEAR(tr->anchoredPosition().y, -20.f - 1.f / scene.canvas->worldPerUnit(), 1e-2f);

    // Scale is the object's own: the rect scales about its pivot.
    panel.transform().setLocalScale({1.5f, 1.5f, 1.f});
    // The 600 is the panel's width of 400 times the scale of 1.5; that its height is also 600 is a
    // coincidence. No frame is needed, because the scale is expected to count at once.
    EXPECT_NEAR(pr->worldRect().width(), 600.f * scene.canvas->worldPerUnit(), 1e-3f);
}

TEST_F(UiLayoutTest, NineTilesMakeRowsOfFourThreeAndOne) {
    // A level group: rows stacked from the top under "content", four tiles to a row,
    // each row's tiles centred, the group's height fitted to its rows.
    GameObject& content = scene.element("content", nullptr, {0, 0}, {560, 10}, {.5f, .5f}, {.5f, 1.f});
    auto& column = content.addComponent<UiRowLayout>();
    column.direction = UiLayoutDirection::Vertical;
    column.spacing = 20.f;
    // The first two paddings act on the width and the last two on the height, so 30 above and 30
    // below enter the fitted height.
    column.padding = {10.f, 10.f, 30.f, 30.f};
    column.childAlignment = UiAlignment::UpperCenter;
    // The group starts only 10 units high and has to grow to its content. Its pivot is at the top,
    // so the growth goes downwards.
    column.fitContent = true;
    const int kLevels = 9;
    std::vector<GameObject*> tiles;
    GameObject* row = nullptr;
    for (int i = 0; i < kLevels; ++i) {
        // Tiles 0, 4 and 8 each open a new row, which gives rows of 4, 4 and 1.
        if (i % 4 == 0) {
            row = &scene.element("Row" + std::to_string(i / 4), &content, {0, 0}, {540, 120});
            auto& r = row->addComponent<UiRowLayout>();
            r.spacing = 15.f;
            r.childAlignment = UiAlignment::MiddleCenter;
        }
        tiles.push_back(&scene.element("Tile" + std::to_string(i), row, {0, 0}, {120, 120}));
    }
    scene.frames(1);

    auto* cr = content.getComponent<UiRect>();
    // 30 + 360 + 40 + 30 = 460. One frame has to be enough for both the rows and the column around
    // them to settle.
    EXPECT_NEAR(cr->size().y, 30 + 3 * 120 + 2 * 20 + 30, 1e-3f);
    // Tile centres in the canvas: rows of 4 (widths 4*120 + 3*15 = 525), then 1.
    const float top = cr->worldRect().max.y;
    auto canvasCenter = [&](int i) { return scene.canvas->worldToCanvas(tiles[size_t(i)]->getComponent<UiRect>()->worldCenter()); };
    for (int i = 0; i < kLevels; ++i) {
        SCOPED_TRACE(i);
        int r = i / 4, col = i % 4;
        int inRow = std::min(4, kLevels - r * 4);
        float rowWidth = float(inRow) * 120.f + float(inRow - 1) * 15.f;
        // Starts at the row's left edge, goes half a tile in, then steps by 135 (a tile of 120 and
        // a gap of 15). Four tiles land at -202.5, -67.5, 67.5 and 202.5; the single tile of the
        // last row lands at 0.
        float x = -rowWidth / 2 + 60.f + float(col) * 135.f;
        // Rows step by 140 (120 and a gap of 20), so their centres lie 90, 230 and 370 below the
        // group's top. The 0 passed as x is a filler, as only y is read.
        float y = scene.canvas->worldToCanvas({0.f, top}).y - 30.f - float(r) * 140.f - 60.f;
        expectNear(canvasCenter(i), {x, y}, 1e-2f);
    }

    // An inactive tile leaves the row: the other three close up around the centre.
    tiles[8]->setActive(false);
    tiles[5]->setActive(false);
    scene.frames(1);
    // Three tiles take 3 * 120 + 2 * 15 = 390, so the first centre is -195 + 60 = -135 and the
    // others follow at steps of 135.
    EXPECT_NEAR(canvasCenter(4).x, -135.f, 1e-2f);
    EXPECT_NEAR(canvasCenter(6).x, 0.f, 1e-2f);
    EXPECT_NEAR(canvasCenter(7).x, 135.f, 1e-2f);
    EXPECT_NEAR(cr->size().y, 30 + 3 * 120 + 2 * 20 + 30, 1e-3f);  // the empty row still counts
}

TEST_F(UiLayoutTest, GridFillsCellsRowByRow) {
    GameObject& grid = scene.element("Grid", nullptr, {0, 0}, {500, 100}, {.5f, .5f}, {.5f, 1.f});
    auto& g = grid.addComponent<UiGridLayout>();
    g.cellSize = {100, 80};
    g.spacing = {20, 10};
    g.padding = {20.f, 20.f, 5.f, 5.f};
    g.fitContent = true;
    std::vector<UiRect*> cells;
    for (int i = 0; i < 7; ++i)
        cells.push_back(scene.element("Cell" + std::to_string(i), &grid, {0, 0}, {10, 10}).getComponent<UiRect>());

    struct Case {
        int columns;
        int expectColumns;
    };
    // 0 fits as many as the width holds: (460 + 20) / 120 = 4.
    for (Case c : {Case{3, 3}, Case{0, 4}}) {
        SCOPED_TRACE(c.columns);
        // The same grid and cells serve both cases, so the second one also checks that a grid
        // already laid out arranges itself anew.
        g.columns = c.columns;
        scene.frames(1);
        EXPECT_EQ(g.columnCount(), c.expectColumns);
        // Division rounded up: 7 cells need 3 rows in three columns and 2 rows in four. The fitted
        // heights are then 270 and 180.
        const int rows = (7 + c.expectColumns - 1) / c.expectColumns;
        auto* gr = grid.getComponent<UiRect>();
        EXPECT_NEAR(gr->size().y, 5 + rows * 80 + (rows - 1) * 10 + 5, 1e-3f);
        const Vec2 topLeft = scene.canvas->worldToCanvas({gr->worldRect().min.x, gr->worldRect().max.y});
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(i);
            int col = i % c.expectColumns, row = i / c.expectColumns;
            expectNear(cells[size_t(i)]->size(), {100, 80});
            // A column step is 100 + 20 and a row step 80 + 10; 50 and 40 lead to the cell's
            // centre. Cell 4 in three columns is column 1, row 1: 190 right of the grid's corner
            // and 135 below it.
            expectNear(scene.canvas->worldToCanvas(cells[size_t(i)]->worldCenter()),
                       {topLeft.x + 20 + col * 120 + 50, topLeft.y - 5 - row * 90 - 40}, 1e-2f);
        }
    }
}

TEST_F(UiLayoutTest, TweensResizeMoveFadeAndCountUiParts) {
    GameObject& box = scene.element("Box", nullptr, {0, 0}, {100, 100});
    auto& group = box.addComponent<CanvasGroup>();
    GameObject& label = scene.element("Label", &box, {0, 0}, {100, 40});
    auto& text = label.addComponent<UiText>();
    text.setText("0");
    scene.frames(1);

    ObjectTweens(box).size({300, 50}, 0.5f);
    ObjectTweens(box).anchorPosY(200.f, 0.5f);
    group.fadeTo(0.f, 0.5f).setUnscaled();
    ObjectTweens(label).count(0, 250, 0.5f);
    scene.rt.setTimeScale(0.f);  // the fade runs on unscaled time, the rest waits
    // These 40 frames have to outlast the half-second tweens, here and again after the time scale
    // returns to 1.
    scene.frames(40);
    EXPECT_NEAR(group.alpha, 0.f, 1e-4f);
    // With a time scale of 0 the size tween must not have advanced at all, so the box still has
    // its starting width.
    EXPECT_NEAR(box.getComponent<UiRect>()->size().x, 100.f, 1e-3f);
    scene.rt.setTimeScale(1.f);
    scene.frames(40);
    auto* r = box.getComponent<UiRect>();
    expectNear(r->size(), {300, 50});
    expectNear(r->anchoredPosition(), {0, 200});
    EXPECT_EQ(text.text(), "250");
    // The label has no group of its own; the zero comes from the CanvasGroup on its parent.
    EXPECT_NEAR(label.getComponent<UiRect>()->groupAlpha(), 0.f, 1e-4f);
}

}  // namespace
