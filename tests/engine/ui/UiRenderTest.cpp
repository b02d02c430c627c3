/*
 * Draws UI scenes into pixel buffers and checks what ends up on screen. Most tests place elements,
 * draw a frame, and then look for pixels of a known colour or sample a point that toScreen()
 * converts from world space. The text tests also read raster counters, drawn blocks and raw
 * surfaces, and are skipped when no font can be resolved. The last test draws a whole sample
 * screen and compares it with a stored picture, which it writes itself when there is none.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>

#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRawImage.h"
#include "tests/engine/ui/UiContent.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Half of the 720 x 1280 canvas on each axis, so two canvas units make one pixel.
constexpr int kWidth = 360;
constexpr int kHeight = 640;

struct PixelBox {
    // The limits start inverted, so the first matching pixel sets all four. With no match they
    // stay that way, so check count before using the bounds.
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    int count = 0;
};

// The bounding box of the pixels that pass `match`.
PixelBox findPixels(const PixelBuffer& frame, const std::function<bool(std::array<uint8_t, 4>)>& match) {
    PixelBox b;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (match(frame.pixel(x, y))) {
                // Both ends are inclusive: a box from 10 to 19 is ten pixels wide. Callers add 1
                // to a maximum before comparing it with a rect's edge.
                b.minX = std::min(b.minX, x), b.maxX = std::max(b.maxX, x);
                b.minY = std::min(b.minY, y), b.maxY = std::max(b.maxY, y);
                ++b.count;
            }
    return b;
}

// The colour is captured by value, because the returned lambda outlives the arguments. Alpha is
// ignored, and blended edge pixels do not match, so this suits flat, opaque fills.
auto exactly(uint8_t r, uint8_t g, uint8_t b) {
    return [=](std::array<uint8_t, 4> p) { return p[0] == r && p[1] == g && p[2] == b; };
}

bool fontsInstalled() { return !FontLibrary::resolve("").empty(); }

TEST(UiRenderTest, AnElementsWorldRectIsWhereItsPixelsAre) {
    // Declared before the scene, so it is destroyed after it.
    uitest::UiContent content;
    // The reference aspect, and a frame wider than it.
    for (auto [w, h] : {std::pair{kWidth, kHeight}, std::pair{480, 640}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        uitest::UiScene scene(w, h);
        struct Item {
            const char* name;
            Vec2 anchorMin, anchorMax, pivot, position, size;
            uint8_t r, g, b;
        };
        // Each item has a pure colour of its own and overlaps no other, so a colour search finds
        // exactly one element. The bottom bar stretches between its anchors: on a 720 unit canvas
        // it is 680 wide, or 340 pixels in the smaller frame.
        const Item items[] = {
            {"upper-left", {0, 1}, {0, 1}, {0, 1}, {20, -20}, {100, 60}, 255, 0, 0},
            {"off centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {50, 100}, {80, 80}, 0, 255, 0},
            {"bottom bar", {0, 0}, {1, 0}, {.5f, 0}, {0, 10}, {-40, 50}, 0, 0, 255},
        };
        for (const Item& it : items) {
            GameObject& o = scene.element(it.name, nullptr, it.position, it.size);
            auto* r = o.getComponent<UiRect>();
            r->anchorMin = it.anchorMin, r->anchorMax = it.anchorMax, r->pivot = it.pivot;
            o.addComponent<UiImage>().color = Color::fromBytes(it.r, it.g, it.b);
        }
        scene.frames(1);
        PixelBuffer frame = scene.draw();
        for (const Item& it : items) {
            SCOPED_TRACE(it.name);
            // The expected box comes from the rect itself, not from the table, so this ties
            // drawing to layout whatever the canvas size.
            WorldRect world = scene.rt.find(it.name)->getComponent<UiRect>()->worldRect();
            Vec2 a = scene.toScreen(world.min), b = scene.toScreen(world.max);  // y flips
            PixelBox box = findPixels(frame, exactly(it.r, it.g, it.b));
            // Stops here when nothing was found, since the inverted limits of an empty box would
            // only add confusing failures.
            ASSERT_GT(box.count, 0);
            EXPECT_NEAR(box.minX, std::min(a.x, b.x), 1.0);
            EXPECT_NEAR(box.maxX + 1, std::max(a.x, b.x), 1.0);
            EXPECT_NEAR(box.minY, std::min(a.y, b.y), 1.0);
            EXPECT_NEAR(box.maxY + 1, std::max(a.y, b.y), 1.0);
            // The element's world position is its pivot; it shows at that screen point.
            Vec2 pivot = scene.toScreen(scene.rt.find(it.name)->transform().position().xy());
            // Clamping gives the pixel of the box nearest to the pivot, so the distance is zero
            // for a pivot inside it. A pivot on the lower edge, like the bottom bar's, can fall
            // one row past the last pixel, which is why a small distance is allowed.
            Vec2 inside = {std::clamp(pivot.x, float(box.minX), float(box.maxX)),
                           std::clamp(pivot.y, float(box.minY), float(box.maxY))};
            EXPECT_LE(std::abs(inside.x - pivot.x) + std::abs(inside.y - pivot.y), 1.5f);
        }
    }
}

TEST(UiRenderTest, CanvasGroupAlphaMultipliesDownTheTree) {
    uitest::UiContent content;
    uitest::UiScene scene(kWidth, kHeight);
    GameObject& outer = scene.element("Outer", nullptr, {0, 0}, {400, 400});
    auto& outerGroup = outer.addComponent<CanvasGroup>();
    GameObject& inner = scene.element("Inner", &outer, {0, 0}, {400, 400});
    auto& innerGroup = inner.addComponent<CanvasGroup>();
    auto& img = scene.image("White", &inner, {0, 0}, {200, 200});

    struct Case {
        const char* what;
        float outer, inner, own;
        int expected;  // drawn over black
    };
    // The expected value is 255 times the product of the three alphas: 0.5 * 0.5 * 1 gives 63.75,
    // so 64.
    const Case cases[] = {
        {"opaque", 1.f, 1.f, 1.f, 255},
        {"outer group at half", 0.5f, 1.f, 1.f, 128},
        {"both groups at half", 0.5f, 0.5f, 1.f, 64},
        {"group and image at half", 1.f, 0.5f, 0.5f, 64},
        {"group at zero", 0.f, 1.f, 1.f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        outerGroup.alpha = c.outer;
        innerGroup.alpha = c.inner;
        img.color.a = c.own;
        // No frame runs between the changes and the draw, so new alphas have to be picked up by
        // drawing alone.
        PixelBuffer frame = scene.draw();
        Vec2 p = scene.toScreen(img.rect()->worldCenter());
        auto px = frame.pixel(int(p.x), int(p.y));
        // A difference of 2 leaves room for rounding at each multiplication.
        EXPECT_NEAR(px[0], c.expected, 2);
        EXPECT_NEAR(px[1], c.expected, 2);
    }
}

TEST(UiRenderTest, ATiledImageRepeatsItsPictureAtThePixelsPerUnitMultiplier) {
    uitest::UiContent content;
    uitest::UiScene scene(kWidth, kHeight);  // half a pixel per canvas unit
    auto& img = scene.image("Wall", nullptr, {0, 0}, {400, 40});
    img.setSprite("sprites/tile");
    img.type = UiImageType::Tiled;
    struct Case {
        float multiplier;
        int redRuns;  // along a row: one per copy
        int cells;
    };
    // The 20-pixel picture is 20 / multiplier canvas units wide.
    for (Case c : {Case{1.f, 20, 40}, Case{0.5f, 10, 10}, Case{0.25f, 5, 5}}) {
        // At multiplier 1 a copy is 20 units, so the 400 x 40 rect holds 20 columns and 2 rows, or
        // 40 cells. At 0.5 a copy is 40 units: 10 columns and 1 row. At 0.25 it is 80 units,
        // taller than the rect, yet the row still counts, which leaves 5 cells.
        SCOPED_TRACE(c.multiplier);
        img.pixelsPerUnitMultiplier = c.multiplier;
        PixelBuffer frame = scene.draw();
        EXPECT_EQ(img.lastTileCount(), c.cells);
        WorldRect world = img.rect()->worldRect();
        int y = int(scene.toScreen(world.center()).y);
        // Rounded to whole pixels so that the scan covers the image and not the background beside
        // it.
        int x0 = int(std::lround(scene.toScreen(world.min).x)), x1 = int(std::lround(scene.toScreen(world.max).x));
        int runs = 0;
        bool inRed = false;
        for (int x = x0; x < x1; ++x) {
            auto p = frame.pixel(x, y);
            // Loose limits, so that pixels blended at the seams between copies do not split or
            // hide a run.
            bool red = p[0] > 150 && p[2] < 100;
            // Only the step from not red to red is counted. The picture is red in its left half,
            // so each copy along the row adds one run.
            if (red && !inRed) ++runs;
            inRed = red;
        }
        EXPECT_EQ(runs, c.redRuns);
    }
    // A simple image stretches one copy over the rect.
    img.type = UiImageType::Simple;
    // The tile count belongs to the last draw, so the image has to be drawn again after its type
    // changes.
    scene.draw();
    EXPECT_EQ(img.lastTileCount(), 0);
}

TEST(UiRenderTest, MissingOrBrokenPicturesShowThePlaceholderWithOneLogLine) {
    uitest::UiContent content;
    uitest::UiScene scene(kWidth, kHeight);
    auto& missing = scene.image("Missing", nullptr, {-100, 0}, {100, 100});
    missing.setSprite("sprites/nowhere");
    auto& raw = scene.element("Raw", nullptr, {100, 0}, {100, 100}).addComponent<UiRawImage>();
    EXPECT_FALSE(raw.loadPicture("definitely not a png"));
    // Both pointers are checked before they are dereferenced. The placeholder has to be there as
    // soon as loading fails, before anything is drawn.
    ASSERT_TRUE(missing.image() && raw.image());
    EXPECT_TRUE(missing.image()->isPlaceholder());
    EXPECT_TRUE(raw.image()->isPlaceholder());
    // One line for each failed picture. The exact count also needs the log to be empty when the
    // test begins.
    EXPECT_EQ(Log::lines().size(), 2u);
    PixelBuffer frame = scene.draw();
    // The placeholder is recognised by its magenta: strong red and blue with almost no green.
    EXPECT_GT(findPixels(frame, [](auto p) { return p[0] > 200 && p[1] < 50 && p[2] > 200; }).count, 100);

    // A picture that arrives as bytes (a download) shows as itself.
    std::ifstream in(content.root() / "sprites" / "tile.png", std::ios::binary);
    // The extra parentheses round the first iterator keep the compiler from reading this line as a
    // function declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(raw.loadPicture(bytes, "icon"));
    EXPECT_FALSE(raw.image()->isPlaceholder());
    EXPECT_EQ(raw.image()->width(), 20);
    frame = scene.draw();
    // A point just inside the lower-left corner. At 36 pixels to a world unit, 0.05 is a little
    // under two pixels, well within the red half of a rect 50 pixels wide.
    Vec2 p = scene.toScreen(raw.rect()->worldRect().min + Vec2{0.05f, 0.05f});
    auto px = frame.pixel(int(p.x), int(p.y));
    EXPECT_GT(px[0], 150);  // the picture's red left half
    EXPECT_LT(px[2], 100);
}

class UiTextRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP in SetUp keeps the test body from running, so the tests below can take a font
        // for granted.
        if (!fontsInstalled()) GTEST_SKIP() << "no system font installed";
    }
};

TEST_F(UiTextRenderTest, TextsAreRasterisedOnceAndReused) {
    uitest::UiScene scene(kWidth, kHeight);
    // The counters only mean something if the frames below really draw, since a text that is not
    // drawn has no occasion to be rasterised again.
    scene.render->setDrawEveryFrame(true);
    std::vector<UiText*> texts;
    for (int i = 0; i < 100; ++i) {
        // Four columns and 25 rows, with x from -240 to 240 and y from -560 to 520, so every text
        // lies inside the 720 x 1280 canvas.
        auto& t = scene.element("T" + std::to_string(i), nullptr, {float(i % 4) * 160.f - 240.f, float(i / 4) * 45.f - 560.f},
                                {150, 40})
                      .addComponent<UiText>();
        t.fontSize = 24;
        // Every tenth text carries a colour tag, which matters when the tint changes further down.
        t.setText(i % 10 == 0 ? "<color=#ffcc00>Gold</color> " + std::to_string(i) : "Label " + std::to_string(i));
        texts.push_back(&t);
    }
    auto counts = [&] {
        std::vector<int> c;
        for (UiText* t : texts) c.push_back(t->rasterCount());
        return c;
    };
    scene.frames(10);
    // Ten frames, yet one raster for each text.
    EXPECT_EQ(counts(), std::vector<int>(100, 1));

    // Tints, fades, canvas groups and scale tweens reuse the picture.
    GameObject& group = scene.element("Group", nullptr, {0, 0}, {10, 10});
    group.addComponent<CanvasGroup>().alpha = 0.5f;
    texts[3]->gameObject().setParent(&group);
    // This changes the colour of every text, including the one moved under the group and the one
    // being scaled. Only the tagged ones may pay for it with a new raster.
    for (UiText* t : texts) t->color = Color{0.5f, 1.f, 0.5f, 0.6f};
    ObjectTweens(texts[7]->gameObject()).scale(1.6f, 0.1f);
    scene.frames(10);
    std::vector<int> expected(100, 1);
    for (int i = 0; i < 100; i += 10) expected[size_t(i)] = 2;  // a tagged text bakes its base colour in
    EXPECT_EQ(counts(), expected);

    // A new text (or size) makes that one picture again, once.
    texts[1]->setText("Label one");
    texts[2]->fontSize = 30;
    // Several frames, so that a text rasterised on every draw after a change would go past 2.
    scene.frames(5);
    expected[1] = expected[2] = 2;
    EXPECT_EQ(counts(), expected);
}

TEST_F(UiTextRenderTest, ColourTagsColourTheirRunsAndTheRestTakesTheTextColour) {
    uitest::UiScene scene(kWidth, kHeight);
    auto& t = scene.element("Label", nullptr, {0, 0}, {700, 200}).addComponent<UiText>();
    t.fontSize = 90;
    t.alignment = UiAlignment::MiddleLeft;
    t.color = Color::fromBytes(255, 255, 255);
    t.setText("<color=#ff0000>RED</color> <color=#00ff00>GO</color>");
    PixelBuffer frame = scene.draw();
    // The strict limits leave out softened letter edges, so only the solid inside of the strokes
    // is counted.
    PixelBox red = findPixels(frame, [](auto p) { return p[0] > 200 && p[1] < 40 && p[2] < 40; });
    PixelBox green = findPixels(frame, [](auto p) { return p[1] > 200 && p[0] < 40 && p[2] < 40; });
    ASSERT_GT(red.count, 100);
    ASSERT_GT(green.count, 100);
    EXPECT_LT(red.maxX, green.minX);
    // Untagged text keeps the component's colour; the tags are not drawn as letters.
    t.setText("<color=#ff0000>RED</color>WHITE");
    frame = scene.draw();
    red = findPixels(frame, [](auto p) { return p[0] > 200 && p[1] < 40 && p[2] < 40; });
    PixelBox white = findPixels(frame, [](auto p) { return p[0] > 220 && p[1] > 220 && p[2] > 220; });
    ASSERT_GT(white.count, 100);
    EXPECT_LT(red.maxX, white.minX);
    // The block is in canvas units and the box in pixels, hence the factor 2. The wide tolerance
    // covers soft edges and spacing that the colour search leaves out.
    EXPECT_NEAR(t.drawnBlock().width(), 2.f * float(std::max(red.maxX, white.maxX) - red.minX), 40.f);

    // Tagged text wraps between words at the rect's width, and keeps its line feeds.
    t.fontSize = 40;
    t.setText("<color=#ff0000>one two</color> three four five six\nseven");
    // Narrower than the text at this size, which forces it to wrap.
    t.rect()->sizeDelta = {260, 400};
    frame = scene.draw();
    const WorldRect block = t.drawnBlock();
    EXPECT_LE(block.width(), 260.f + 0.5f);
    EXPECT_GE(block.height(), 40.f * 3.f);  // two wrapped lines and the fed one at least
    t.wrap = false;
    // drawnBlock() describes the last draw, so it is read only after drawing again. Without
    // wrapping, only the line feed breaks the text, which makes the block wider and lower than
    // before.
    scene.draw();
    EXPECT_GT(t.drawnBlock().width(), 260.f);
    EXPECT_LT(t.drawnBlock().height(), block.height());
}

TEST_F(UiTextRenderTest, CombiningMarksInColouredRunsMatchPrecomposedLetters) {
    // "bỏ" as o + U+0309 inside a colour run rasterises as the precomposed letter does.
    UiRichTextTexture combined, precomposed;
    TextStyle s;
    s.pixelSize = 48;
    // The bytes cc 89 are U+0309 in UTF-8, and e1 bb 8f below are the single letter U+1ECF. A hex
    // escape takes in every hex digit after it, so text added here must not begin with one.
    combined.set("<color=#ffffff>bo\xcc\x89</color>", s, Color::white());
    precomposed.set("<color=#ffffff>b\xe1\xbb\x8f</color>", s, Color::white());
    // The loop below uses one surface's size to index both, so equal sizes are a precondition and
    // not just a result.
    ASSERT_EQ(combined.width(), precomposed.width());
    ASSERT_EQ(combined.height(), precomposed.height());
    SDL_Surface* a = combined.surface();
    SDL_Surface* b = precomposed.surface();
    ASSERT_TRUE(a && b);
    long differing = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            // The pitch is the length of a row in bytes and may exceed the visible width. Dividing
            // it by 4 gives the row step in 32-bit pixels.
            uint32_t pa = static_cast<uint32_t*>(a->pixels)[y * (a->pitch / 4) + x];
            uint32_t pb = static_cast<uint32_t*>(b->pixels)[y * (b->pitch / 4) + x];
            // Only the top byte of each pixel is compared.
            if ((pa >> 24) != (pb >> 24)) ++differing;
        }
    // Allows just under one pixel in a hundred to differ: on a 100 x 60 surface, at most 59.
    EXPECT_LT(differing, a->w * a->h / 100);
}

// Builds the reference screen: English, Vietnamese (with U+0309), coloured and wrapped
// text, a tiled strip, a sprite ring, buttons (one not interactable) and a half-faded
// panel over the level's world sprites.
void buildReferenceScreen(uitest::UiScene& scene) {
    // The stored picture shows exactly this screen, so any change to a position, size, colour or
    // text in this function calls for a new reference.
    GameObject& world = scene.rt.createObject("WorldSprite");
    auto& sr = world.addComponent<SpriteRenderer>();
    sr.setSprite("sprites/bricks");
    sr.drawMode = SpriteDrawMode::Tiled;
    sr.size = {10.f, 3.f};
    world.transform().setLocalPosition({0.f, -6.f, 0.f});

    // Returns the component by reference, so a caller can go on changing a text after it has been
    // set up.
    auto text = [&](const char* name, GameObject* parent, Vec2 pos, Vec2 size, int fontSize, const std::string& s,
                    Color color = Color::white(), UiAlignment align = UiAlignment::MiddleCenter) -> UiText& {
        auto& t = scene.element(name, parent, pos, size).addComponent<UiText>();
        t.fontSize = fontSize;
        t.color = color;
        t.alignment = align;
        t.setText(s);
        return t;
    };
    // The width of 0 is meant for the stretched anchors set just below: the bar then spans the
    // whole canvas and is 150 units high.
    auto& bar = scene.image("TopBar", nullptr, {0, 0}, {0, 150}, Color::fromBytes(30, 40, 70));
    auto* barRect = bar.rect();
    barRect->anchorMin = {0, 1}, barRect->anchorMax = {1, 1}, barRect->pivot = {.5f, 1};
    text("Title", &bar.gameObject(), {0, 0}, {700, 150}, 64, "Level Complete!", Color::fromBytes(255, 230, 120));

    text("Goal", nullptr, {0, 420}, {700, 90}, 52, uitest::kVietnameseGoal);
    text("Reward", nullptr, {-150, 300}, {360, 110}, 80, uitest::kVietnameseReward, Color::fromBytes(120, 255, 160));
    text("Score", nullptr, {170, 300}, {340, 140}, 40, "Score <color=#ffcc00>1250</color>\nBest <color=#66ddff>9000</color>",
         Color::white(), UiAlignment::MiddleLeft);
    text("Story", nullptr, {0, 130}, {620, 150}, 30,
         "Every ricochet counts: bounce the shot off the walls to reach the targets behind cover.",
         Color::fromBytes(210, 210, 220), UiAlignment::UpperLeft);

    auto& strip = scene.image("Strip", nullptr, {0, -20}, {640, 64});
    strip.setSprite("sprites/bricks");
    strip.type = UiImageType::Tiled;
    // Half the pixels per unit doubles the size of each copy in the strip.
    strip.pixelsPerUnitMultiplier = 0.5f;

    auto& ring = scene.image("Ring", nullptr, {-250, -160}, {96, 96}, Color::fromBytes(255, 180, 60));
    ring.setSprite("sprites/ring");

    auto button = [&](const char* name, Vec2 pos, Color color, const char* caption, bool interactable) {
        auto& img = scene.image(name, nullptr, pos, {260, 100}, color);
        auto& b = img.gameObject().addComponent<UiButton>();
        // Play and Locked are given the same colour, so any difference between them in the picture
        // comes from the button's state.
        b.interactable = interactable;
        text("Caption", &img.gameObject(), {0, 0}, {260, 100}, 44, caption, Color::fromBytes(20, 30, 20));
    };
    button("Play", {20, -160}, Color::fromBytes(90, 210, 110), "Play", true);
    button("Locked", {20, -290}, Color::fromBytes(90, 210, 110), "Locked", false);

    GameObject& panel = scene.element("Panel", nullptr, {0, -480}, {600, 160});
    // The group fades the panel's own image and the text placed under it alike.
    panel.addComponent<CanvasGroup>().alpha = 0.5f;
    panel.addComponent<UiImage>().color = Color::fromBytes(250, 250, 250);
    text("PanelText", &panel, {0, 0}, {600, 160}, 48, "Half faded", Color::fromBytes(200, 20, 20));
}

TEST_F(UiTextRenderTest, TheReferenceScreenMatchesTheCheckedInPicture) {
    // Room for another FreeType build's antialiasing; a lost mark or a moved element
    // costs far more.
    constexpr double kTolerance = 0.006;
    uitest::UiContent content;
    uitest::UiScene scene(kWidth, kHeight);
    scene.camera->backgroundColor = Color::fromBytes(40, 48, 64);
    buildReferenceScreen(scene);
    scene.frames(2);
    // Both buttons got their look from the button state.
    scene.frames(1);
    PixelBuffer frame = scene.draw();
    ASSERT_EQ(frame.width(), kWidth);
    // The message after << is built only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Log::lines().empty()) << Log::lines().front();

    const std::string reference = uitest::referenceDir() + "/ui_scene.png";
    // Any value of the variable forces a new picture, and a missing file does the same. The test
    // then ends as skipped, not passed, so that a picture nobody has looked at does not count as a
    // match.
    if (std::getenv("RICOCHET_UPDATE_REFERENCES") || !std::filesystem::exists(reference)) {
        std::filesystem::create_directories(uitest::referenceDir());
        ASSERT_TRUE(frame.savePng(reference));
        GTEST_SKIP() << "reference picture written to " << reference << ": look at it, then check it in";
    }
    auto expected = PixelBuffer::loadPng(reference);
    ASSERT_TRUE(expected) << "cannot read " << reference;
    auto diff = PixelBuffer::meanAbsDiff(frame, *expected);
    // The channels are judged one by one, so a shift in a single colour is not averaged away by
    // the other two.
    if (diff[0] > kTolerance || diff[1] > kTolerance || diff[2] > kTolerance) {
        // Saved under another name in the working directory, which leaves the reference untouched
        // for comparison.
        frame.savePng("ui_scene_actual.png");
        ADD_FAILURE() << "frame differs from " << reference << " (mean per channel " << diff[0] << ", " << diff[1]
                      << ", " << diff[2] << "); this frame is in ui_scene_actual.png";
    }
}

}  // namespace
