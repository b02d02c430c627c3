/*
 * Feeds marked-up strings to the parser and checks the coloured runs it returns, and whether it
 * saw any tag it understands. Tags that are unknown, badly formed or unmatched have to come
 * through as ordinary text.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiTextMarkup.h"

using namespace engine;

namespace {

struct Expected {
    std::string text;
    // Left empty when the run names no colour of its own.
    std::optional<Color> color;
};

TEST(UiTextMarkupTest, ColourTagsSplitTheTextIntoRuns) {
    const Color red = Color::fromBytes(255, 0, 0), gold = Color::fromBytes(255, 204, 0);
    struct Case {
        const char* what;
        const char* markup;
        bool tagged;
        std::vector<Expected> runs;
    };
    // In the nested case the inner close brings red back for "c", so colours behave like a stack.
    // Dropped tags do not split a run: "Big" and "x" come back as one. The short #f00 means
    // ff0000, and a final pair of digits is the alpha, with 80 in hex being 128.
    const std::vector<Case> cases = {
        {"plain", "Score 10", false, {{"Score 10", {}}}},
        {"one run", "Score <color=#ffcc00>10</color>!", true, {{"Score ", {}}, {"10", gold}, {"!", {}}}},
        {"short hex, quotes, names", "<color=\"#f00\">a</color><color=red>b</color>", true, {{"a", red}, {"b", red}}},
        {"alpha", "<color=#ff000080>a</color>", true, {{"a", Color::fromBytes(255, 0, 0, 128)}}},
        {"nested", "<color=red>a<color=#ffcc00>b</color>c</color>", true, {{"a", red}, {"b", gold}, {"c", red}}},
        {"unclosed runs to the end", "<color=red>a b", true, {{"a b", red}}},
        {"bold and size dropped", "<b>Big</b> <size=40>x</size>", true, {{"Big x", {}}}},
        {"unknown tag is text", "a <blink>b", false, {{"a <blink>b", {}}}},
        {"bad colour is text", "<color=#zzz>a</color>", false, {{"<color=#zzz>a</color>", {}}}},
        {"stray close is text", "a</color>", false, {{"a</color>", {}}}},
        {"lone angle brackets", "1 < 2 > 0 <", false, {{"1 < 2 > 0 <", {}}}},
        {"line feeds kept", "<color=red>a\nb</color>", true, {{"a\nb", red}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<UiTextMarkup::Run> runs;
        EXPECT_EQ(UiTextMarkup::parse(c.markup, runs), c.tagged);
        // Stops the test on a different count, because the loop indexes both lists with one index.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            EXPECT_EQ(runs[i].color.has_value(), c.runs[i].color.has_value());
            // The colours are read only if both exist; a mismatch has already been reported by the
            // line above.
            if (runs[i].color && c.runs[i].color) {
                EXPECT_EQ(runs[i].color->r8(), c.runs[i].color->r8());
                EXPECT_EQ(runs[i].color->g8(), c.runs[i].color->g8());
                EXPECT_EQ(runs[i].color->a8(), c.runs[i].color->a8());
            }
        }
    }
    EXPECT_EQ(UiTextMarkup::plainText("Best <color=#66ddff>9000</color>"), "Best 9000");
}

}  // namespace
