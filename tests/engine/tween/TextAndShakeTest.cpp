/*
 * Checks text tweens and shakes on game objects, advanced frame by frame through the fixture's
 * runtime. The text tests put a Label on an object and look at its current text and mostly also at
 * `shown`, the texts it went through, so that frames along the way are tested as well as the last
 * one. The shake tests read the generated offsets or the transform itself, and demand an exact
 * return to rest. Several tests seed the shared random generator first so that their run can be
 * repeated.
 */
#include <algorithm>
#include <cctype>

#include "engine/core/Random.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using tweentest::Label;

namespace {

class TextAndShakeTest : public tweentest::RuntimeFixture {};

// The empty case needs its own check because all_of is true for an empty range. The cast is needed
// because isdigit is undefined for a negative char.
bool allDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

TEST_F(TextAndShakeTest, ScrambledCounterShowsDigitsAndEndsExactlyOnItsFinalText) {
    Random::seed(11);
    GameObject& money = runtime.createObject("Money");
    Label& label = money.addComponent<Label>();
    TextOptions scramble;
    scramble.scrambleDigits = true;
    on(money).count(0, 12345, 0.6f, scramble).setEase(Ease::OutElastic);
    frames(0.6, 1.f / 60.f);
    // 0.6 s at 60 frames per second is 36 frames, so more than 30 texts means the label changed on
    // nearly every frame.
    ASSERT_GT(label.shown.size(), 30u);
    EXPECT_EQ(label.shown.back(), "12345");
    EXPECT_EQ(label.text, "12345");
    int scrambled = 0;
    // Stops before the last text, which is checked above. Writing i + 1 keeps the bound from
    // wrapping round if the list were empty.
    for (size_t i = 0; i + 1 < label.shown.size(); ++i) {
        const std::string& s = label.shown[i];
        EXPECT_TRUE(allDigits(s)) << s;
        EXPECT_LE(s.size(), 6u) << s;  // the elastic overshoot may pass 12345 a little
        // A lone "0" is a proper number, but a longer text must not begin with a zero, scrambled
        // or not.
        if (s.size() > 1) {
            EXPECT_NE(s[0], '0') << s;
        }
        if (s != "12345" && s.size() == 5) ++scrambled;
    }
    EXPECT_GT(scrambled, 0);
}

TEST_F(TextAndShakeTest, CounterWithAFormatAndAffixesEndsOnTheFormattedText) {
    GameObject& score = runtime.createObject("Score");
    Label& label = score.addComponent<Label>();
    TextOptions o;
    o.scrambleDigits = true;
    o.prefix = "+ ";
    // Whole thousands are cut, not rounded: 42000 gives "42K", 1999 would give "1K", and 500 stays
    // "500". The prefix is not part of the format's result.
    o.format = [](long long v) { return v >= 1000 ? std::to_string(v / 1000) + "K" : std::to_string(v); };
    on(score).count(500, 42000, 1.f, o);
    frames(1.0, 0.1f);
    EXPECT_EQ(label.text, "+ 42K");
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    for (const std::string& s : label.shown) EXPECT_EQ(s.rfind("+ ", 0), 0u) << s;
    // Scrambling keeps the letters of the format.
    EXPECT_TRUE(std::any_of(label.shown.begin(), label.shown.end() - 1,
                            [](const std::string& s) { return s.back() == 'K'; }));
}

TEST_F(TextAndShakeTest, RichTextRevealKeepsTagsWholeAndEndsExactly) {
    Random::seed(5);
    GameObject& txt = runtime.createObject("TxtMoney");
    Label& label = txt.addComponent<Label>();
    label.text = "0";
    const std::string end = "<color=#FFD700>12.5K</color>";
    TextOptions rich;
    rich.scrambleDigits = true;
    rich.richText = true;
    on(txt).text(end, 0.6f, rich);
    frames(0.6, 1.f / 60.f);
    EXPECT_EQ(label.text, end);
    for (const std::string& s : label.shown) {
        ASSERT_EQ(s.rfind("<color=#FFD700>", 0), 0u) << s;
        // Must stop the test on failure: for a text shorter than the 8 characters of "</color>",
        // the subtraction in the next check would wrap round and substr would throw.
        ASSERT_GE(s.size(), 8u);
        EXPECT_EQ(s.substr(s.size() - 8), "</color>") << s;
        EXPECT_EQ(s.size(), end.size()) << s;  // one shown character per character
    }

    // Without scrambling the end text replaces the start text from the left.
    label.text = "abcde";
    // The ease is set to linear so that half the time means half the text: 5 * 0.5 = 2.5, of which
    // 2 whole characters show.
    on(txt).text("HELLO", 1.f).setEase(Ease::Linear);
    frames(0.5);
    EXPECT_EQ(label.text, "HEcde");  // 2 of 5 revealed
    frames(0.5);
    EXPECT_EQ(label.text, "HELLO");
    rich.scrambleDigits = false;
    label.text = "xyz";
    // Tags do not count towards the length. Of the two visible characters one is revealed at half
    // time, and "yz" is what remains of the old text.
    on(txt).text("<b>AB</b>", 1.f, rich).setEase(Ease::Linear);
    frames(0.5);
    EXPECT_EQ(label.text, "<b>A</b>yz");  // every tag of the end text, balanced
}

TEST_F(TextAndShakeTest, ScaleShakeFadesOutAndEndsExactlyAtRest) {
    Random::seed(3);
    GameObject& marker = runtime.createObject("Marker");
    const Vec3 rest{0.42f, 0.42f, 0.42f};
    marker.transform().setLocalScale(rest);
    ShakeTween& shake = on(marker).shakeScale(1.f, {.strength = {1.f, 1.f, 1.f}, .vibrato = 10.f,
                                                    .randomness = 90.f, .fadeOut = true});
    bool done = false;
    shake.onComplete([&] { done = true; });
    // A vibrato of 10 over 1 s gives 10 segments, and so 11 points including both ends, which are
    // zero.
    ASSERT_EQ(shake.pathOffsets().size(), 11u);  // 10 segments
    EXPECT_EQ(shake.pathOffsets().front(), Vec3{});
    EXPECT_EQ(shake.pathOffsets().back(), Vec3{});
    float early = 0.f, late = 0.f;
    const float dt = 1.f / 60.f;
    for (int frame = 1; frame <= 60; ++frame) {
        runtime.frame(dt);
        float off = (marker.transform().localScale() - rest).length();
        // Compares the largest offset of the first quarter, frames 1 to 15, with that of frames 45
        // to 59. Frame 60 is the end and is left to the exact checks below.
        if (frame <= 15) early = std::max(early, off);
        if (frame >= 45 && frame < 60) late = std::max(late, off);
    }
    EXPECT_GT(early, 0.5f);
    EXPECT_LT(late, early * 0.5f);  // faded out
    ASSERT_TRUE(done);
    const Vec3 s = marker.transform().localScale();
    EXPECT_EQ(s.x, rest.x);  // exactly, not within a tolerance
    EXPECT_EQ(s.y, rest.y);
    EXPECT_EQ(s.z, rest.z);
}

TEST_F(TextAndShakeTest, DelayedPositionShakeEndsOnTheValueItHadWhenItStarted) {
    GameObject& star = runtime.createObject("Star");
    star.transform().setLocalPosition({1.f, 2.f, 0.f});
    on(star).shakePosition(0.37f, {.strength = {0.3f, 0.3f, 0.f}, .vibrato = 13.f}).setDelay(0.2f);
    frames(0.1, 1.f / 60.f);
    const Vec3 rest{-3.3f, 7.1f, 0.f};
    star.transform().setLocalPosition(rest);  // moved before the shake starts
    // Long enough for the remaining 0.1 s of delay and the 0.37 s of shaking.
    frames(1.0, 1.f / 60.f);
    EXPECT_EQ(star.transform().localPosition().x, rest.x);
    EXPECT_EQ(star.transform().localPosition().y, rest.y);

    // Completing a shake halfway lands on the rest value too.
    on(star).shakePosition(1.f);
    frames(0.5);
    EXPECT_NE(star.transform().localPosition(), rest);
    // Passing true finishes the tween before removing it, which brings the star back to rest. The
    // count is 1 because the delayed shake has already ended.
    EXPECT_EQ(on(star).killAll(true), 1);
    EXPECT_EQ(star.transform().localPosition().x, rest.x);
    EXPECT_EQ(star.transform().localPosition().y, rest.y);
}

TEST_F(TextAndShakeTest, SeededShakesReplayTheSamePath) {
    GameObject& a = runtime.createObject("A");
    Random::seed(99);
    // The offsets are ready as soon as the shake is made, so no frame has to run.
    std::vector<Vec3> first = on(a).shakeScale(1.f).pathOffsets();
    // The first shake has drawn numbers from the generator, so it must be seeded again to give the
    // same path.
    Random::seed(99);
    std::vector<Vec3> second = on(a).shakeScale(1.f).pathOffsets();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]);
}
