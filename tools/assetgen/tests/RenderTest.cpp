/*
 * Parses small descriptions, paints them in memory and checks single pixels whose colour follows
 * from the geometry. The helpers form a chain: a fixed palette goes into the parser, and the
 * parsed sprites go into a painter that looks up includes in the same list. Shape coordinates
 * start at the middle of the canvas, while pixels count from its top left corner, so the expected
 * positions are offset by half the canvas size.
 */
#include <gtest/gtest.h>

#include "ArtParser.h"
#include "Generator.h"
#include "PngWriter.h"
#include "SpritePainter.h"
#include "TestFiles.h"

using namespace assetgen;

namespace {

// The rim tests depend on these numbers: the outline is 2 px wide, and ink has 16 in each channel,
// well below the limit of 40 they use to tell it from red.
Palette testPalette() {
    nlohmann::json j = nlohmann::json::parse(
        R"({"outlineWidth": 2, "colors": {"ink": "#101010", "red": "#ff0000", "blue": "#0000ff"}})");
    return Palette::parse(JsonNode(std::make_shared<const std::string>("palette.json"), &j, ""));
}

std::vector<SpriteDef> parseArt(const Palette& palette, const char* text) {
    return ArtParser(palette).parse("test.json", nlohmann::json::parse(text));
}

Image paintOnly(const std::vector<SpriteDef>& sprites, size_t i = 0) {
    // Returns pointers into `sprites`, which stay valid because the painter lives no longer than
    // this call. Null answers an unknown name, as Lookup asks.
    SpritePainter painter([&](const std::string& name) -> const SpriteDef* {
        for (const auto& s : sprites)
            if (s.name == name) return &s;
        return nullptr;
    });
    return painter.paint(sprites[i]);
}

const uint8_t* px(const Image& img, int x, int y) { return img.pixel(x, y); }

}  // namespace

TEST(SpriteRendering, ColoursOutlineAndTransparencyLandWhereTheShapesAre) {
    Palette palette = testPalette();
    auto sprites = parseArt(palette, R"({"outline": true, "sprites": {"dot": {"size": [40, 40],
        "shapes": [{"type": "circle", "r": 12.5, "fill": "red"}]}}})");
    Image img = paintOnly(sprites);
    ASSERT_EQ(img.width, 40);
    EXPECT_EQ(px(img, 20, 20)[0], 255);  // inside: red, opaque
    EXPECT_EQ(px(img, 20, 20)[2], 0);
    EXPECT_EQ(px(img, 20, 20)[3], 255);
    EXPECT_EQ(px(img, 20, 6)[3], 255);   // 13.5 px from the centre: the 2 px rim, in ink
    EXPECT_LT(px(img, 20, 6)[0], 40);
    EXPECT_EQ(px(img, 1, 1)[3], 0);      // corner: nothing
    // An edge pixel is partly covered: anti-aliased, not hard.
    bool partial = false;
    // The rim ends 14.5 px from the centre, at x = 5.5, so pixel 5 of this row is about half
    // covered. A hard edge would give only 0 or 255.
    for (int x = 0; x < 40; ++x) partial = partial || (px(img, x, 20)[3] > 0 && px(img, x, 20)[3] < 255);
    EXPECT_TRUE(partial);
}

TEST(SpriteRendering, SameDescriptionGivesTheSameBytes) {
    Palette palette = testPalette();
    const char* text = R"({"outline": true, "sprites": {"badge": {"size": [48, 32], "shapes": [
        {"type": "rect", "size": [40, 24], "radius": 6,
         "fill": {"linear": [[0, 12], [0, -12]], "stops": ["red", "blue"]}},
        {"type": "star", "r": 9, "inner": 4, "fill": "#ffff00", "rotate": 12},
        {"type": "line", "points": [[-14, -6], [0, -10], [14, -6]], "smooth": true, "width": 2, "color": "ink"},
        {"type": "circle", "center": [12, 6], "r": 3, "fill": "#ffffff", "symmetric": true}]}}})";
    ScratchDir dir;
    // The text is parsed twice as well as painted twice, so a difference that arises in the parser
    // would show too.
    Image a = paintOnly(parseArt(palette, text)), b = paintOnly(parseArt(palette, text));
    // Comparing the pixels before the files tells a difference in painting from one in PNG
    // encoding.
    EXPECT_EQ(a.rgba, b.rgba);
    std::string error;
    ASSERT_TRUE(writePng(a, (dir.path() / "a.png").string(), &error)) << error;
    ASSERT_TRUE(writePng(b, (dir.path() / "b.png").string(), &error)) << error;
    std::string bytesA = readBytes(dir.path() / "a.png");
    EXPECT_GT(bytesA.size(), 8u);
    // A PNG begins with one non-text byte, and the letters follow it from index 1.
    EXPECT_EQ(bytesA.substr(1, 3), "PNG");
    EXPECT_EQ(bytesA, readBytes(dir.path() / "b.png"));
}

TEST(SpriteRendering, SymmetricShapesAreMirroredAndGroupsClip) {
    Palette palette = testPalette();
    // The centre is at (20, 10), so the circle at 12 lands on column 32 and its mirror image on
    // column 8. The group's first shape is its bound and spans columns 16 to 24. The bar would
    // reach across the whole canvas, so column 26, which neither circle touches, shows whether it
    // was cut.
    auto sprites = parseArt(palette, R"({"sprites": {"s": {"size": [40, 20], "shapes": [
        {"type": "circle", "center": [12, 0], "r": 4, "fill": "red", "symmetric": true},
        {"type": "group", "clip": true, "shapes": [
            {"type": "rect", "size": [8, 8], "fill": "blue"},
            {"type": "rect", "size": [40, 2], "fill": "red"}]}]}}})");
    Image img = paintOnly(sprites);
    EXPECT_EQ(px(img, 32, 10)[0], 255);  // the shape itself, right of centre
    EXPECT_EQ(px(img, 8, 10)[0], 255);   // and its mirror image
    EXPECT_EQ(px(img, 20, 10)[0], 255);  // the clipped bar shows inside its bound...
    EXPECT_EQ(px(img, 20, 8)[2], 255);   // (the bound itself, blue, above the bar)
    EXPECT_EQ(px(img, 26, 10)[3], 0);    // ...and nowhere outside it
}

TEST(SpriteRendering, TiledSpriteWrapsAcrossItsEdges) {
    Palette palette = testPalette();
    // A circle on the right edge must come back in on the left edge.
    auto sprites = parseArt(palette, R"({"sprites": {"t": {"size": [32, 32], "tile": true, "shapes": [
        {"type": "rect", "size": [32, 32], "fill": "blue"},
        {"type": "circle", "center": [16, 0], "r": 6, "fill": "red"}]}}})");
    Image img = paintOnly(sprites);
    for (int y = 0; y < 32; ++y) {
        const uint8_t* left = px(img, 0, y);
        const uint8_t* right = px(img, 31, y);
        // Columns 31 and 0 lie half a pixel to either side of the circle's centre once the edges
        // are joined, so each row must have the same red and blue in both.
        EXPECT_EQ(left[0], right[0]) << "row " << y;
        EXPECT_EQ(left[2], right[2]) << "row " << y;
    }
    // Two plain blue columns would also pass the loop; this makes sure that the circle really
    // arrived on the left.
    EXPECT_EQ(px(img, 0, 16)[0], 255);
}

TEST(SpriteRendering, IncludedSpriteKeepsItsOwnSizeAndRim) {
    Palette palette = testPalette();
    auto sprites = parseArt(palette, R"({"sprites": {
        "part": {"size": [20, 20], "ppu": 2, "outline": true, "shapes": [{"type": "circle", "r": 3, "fill": "red"}]},
        "whole": {"size": [40, 40], "shapes": [{"type": "sprite", "name": "part", "at": [10, 0]}]}}})");
    // Index 1 is "whole"; "part" is reached only through the lookup. Its radius of 3 at 2 pixels
    // per unit gives 6 px, from column 24 to 36, and the rim reaches 38. At a density of 1 the rim
    // would already end at 35, so pixel 37 tells the two apart.
    Image img = paintOnly(sprites, 1);
    // "part" is 6 px across at its own density; placed 10 px right of the centre.
    EXPECT_EQ(px(img, 30, 20)[0], 255);
    EXPECT_EQ(px(img, 30, 20)[3], 255);
    EXPECT_EQ(px(img, 37, 20)[3], 255);  // the part's 2 px rim: radius 6 plus 2
    EXPECT_LT(px(img, 37, 20)[0], 40);
    // The rim's left end is at column 22, so the middle of the canvas stays empty.
    EXPECT_EQ(px(img, 20, 20)[3], 0);
}

TEST(SpriteRendering, VariantsMakeOneSpritePerVariantAndSpliceShapeLists) {
    Palette palette = testPalette();
    auto sprites = parseArt(palette, R"({
        "variants": {"a": {"c": "red", "extra": []},
                     "b": {"c": "blue", "extra": [{"type": "circle", "r": 2, "fill": "red"}]}},
        "sprites": {"x_{variant}": {"size": [8, 8], "shapes": [{"type": "rect", "size": [8, 8], "fill": "$c"}, "$extra"]}}})");
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0].name, "x_a");
    EXPECT_EQ(sprites[1].name, "x_b");
    // The empty "extra" list leaves just the rectangle in variant "a", with no empty shape in its
    // place; in "b" the one circle follows the rectangle.
    EXPECT_EQ(sprites[0].shapes.size(), 1u);
    EXPECT_EQ(sprites[1].shapes.size(), 2u);
    Image b = paintOnly(sprites, 1);
    // The corner shows the rectangle in the variant's own colour. The middle shows the spliced
    // circle, which comes later in the list and so is drawn on top.
    EXPECT_EQ(px(b, 0, 0)[2], 255);
    EXPECT_EQ(px(b, 4, 4)[0], 255);
}
