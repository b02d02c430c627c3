/*
 * Loads the result dialogs from their real templates and checks them as a whole. One test opens
 * each template, runs a few frames and accepts only known log lines. The other fills the dialogs
 * with results, waits for their animations, draws a frame and measures colours inside the screen
 * area of single elements. Pixel shares are used instead of exact images, so small drawing
 * differences do not matter.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/StarAwardEffect.h"
#include "engine/render/PixelBuffer.h"
#include "game/core/StoredKeys.h"
#include "game/results/DialogFinish.h"
#include "game/results/DialogMissionComplete.h"
#include "game/results/DialogSkyComplete.h"
#include "tests/game/results/ResultsFixture.h"
#include "tests/support/FrameShot.h"

using namespace game;

namespace {

// A new result template has to be added here by hand to be covered by the load test.
const char* const kTemplates[] = {"Ovenbird/DialogFinish",  "Ovenbird/DialogSkyComplete",
                                  "Ovenbird/DialogMissionComplete", "Ovenbird/MissionMedal",
                                  "Ovenbird/DialogEndLevel", "Ovenbird/DialogStatic"};

class ResultTemplatesTest : public resultstest::ResultsScene {};

TEST_F(ResultTemplatesTest, EveryResultTemplateLoadsAndRunsWithoutALogLine) {
    for (const char* path : kTemplates) {
        SCOPED_TRACE(path);
        // Emptied before opening, so that the lines checked below belong to this template alone,
        // including those logged while it loads.
        engine::Log::clear();
        engine::GameObject* o = open(path);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->parent(), canvas);
        frames(5);
        // Only these two exact texts are accepted, the first with its trailing space; anything
        // else logged fails the test and is printed.
        for (const std::string& line : engine::Log::lines())
            EXPECT_TRUE(line == "currentdate is null " || line == "timeOutMoving") << line;
        runtime.destroyNow(*o);
    }
}

// Draws the dialogs as a player sees them; with RICOCHET_SHOTS set, also writes them there
// as PNG files to look at.
class ResultPicturesTest : public resultstest::ResultsScene {
protected:
    // The pictures need the render object that draw() dereferences, so the test asserts it and its
    // device before drawing.
    bool drawsFrames() const override { return true; }
    engine::PixelBuffer draw(const std::string& name) { return testsupport::drawShot(runtime, *render, name); }
    // The share of an element's frame pixels that pass `match`.
    template <typename Match>
    float shareOf(const engine::PixelBuffer& frame, engine::GameObject& element, Match match) {
        // The element's world corners are turned into screen pixels. The min and max below order
        // them whichever way the screen's y axis runs and clip them to the frame, so parts outside
        // it are not counted. If 200 pixels remain and 50 match, the share is 0.25; if none remain
        // it is 0.
        engine::WorldRect r = element.getComponent<engine::UiRect>()->worldRect();
        engine::Camera* camera = engine::Camera::main();
        engine::Vec2 a = camera->worldToScreen(r.min), b = camera->worldToScreen(r.max);
        int n = 0, all = 0;
        for (int y = std::max(0, int(std::min(a.y, b.y))); y < std::min(frame.height(), int(std::max(a.y, b.y))); ++y)
            for (int x = std::max(0, int(std::min(a.x, b.x))); x < std::min(frame.width(), int(std::max(a.x, b.x)));
                 ++x, ++all)
                if (match(frame.pixel(x, y))) ++n;
        return all ? float(n) / float(all) : 0.f;
    }
    // Low blue separates gold from white: (255, 200, 50) passes here, while (255, 255, 255) fails
    // on blue and passes only white().
    static bool golden(std::array<uint8_t, 4> p) { return p[0] > 220 && p[1] > 160 && p[2] < 120; }
    static bool white(std::array<uint8_t, 4> p) { return p[0] > 240 && p[1] > 240 && p[2] > 240; }
};

TEST_F(ResultPicturesTest, TheDialogsDrawTheirResults) {
    ASSERT_TRUE(render && render->device());
    hostage(EnumState::EnemyType::HOSTAGE_MEN);
    hostage(EnumState::EnemyType::HOSTAGE_WOMEN);

    auto* finish = openWith<DialogFinish>("Ovenbird/DialogFinish", false);
    ASSERT_TRUE(finish);
    finish->gameObject().setActive(true);
    finish->showCasualResult("c_1", 2, {2, 1, 0, 3});
    // Long enough for the stars and buttons to finish moving; an earlier picture would miss them
    // or find them out of place.
    seconds(4.f);
    engine::PixelBuffer casual = draw("DialogFinish_casual");
    EXPECT_EQ(textOf(finish->txtMoneyHeadShot), "40");
    // Two stars earned: two gold, the third dark; the headline is drawn in white on its ribbon.
    engine::GameObject& stars = finish->star->gameObject();
    EXPECT_GT(shareOf(casual, *stars.find("Star1"), golden), 0.08f);
    EXPECT_GT(shareOf(casual, *stars.find("Star2"), golden), 0.08f);
    // The dark star may hold hardly any gold, under 0.5 percent, against more than 8 percent for
    // an earned one.
    EXPECT_LT(shareOf(casual, *stars.find("Star3"), golden), 0.005f);
    EXPECT_GT(shareOf(casual, finish->Title->gameObject(), white), 0.03f);
    // Every button is in, over its own place: green, orange and blue.
    EXPECT_GT(shareOf(casual, finish->buttonNext->gameObject(), [](auto p) { return p[1] > 170 && p[0] < 150 && p[2] < 150; }), 0.3f);
    // The three colour tests exclude each other: orange needs red above 220, while green and blue
    // need it below 150, and green also limits blue to under 150. Two swapped buttons would
    // therefore fail.
    EXPECT_GT(shareOf(casual, finish->buttonReset->gameObject(), [](auto p) { return p[0] > 220 && p[1] > 120 && p[2] < 90; }), 0.3f);
    EXPECT_GT(shareOf(casual, finish->buttonExit->gameObject(), [](auto p) { return p[2] > 200 && p[0] < 150; }), 0.3f);

    // The same dialog object serves all three results and is switched off and on again before the
    // next one is filled in.
    finish->gameObject().setActive(false);
    finish->gameObject().setActive(true);
    finish->showHostageResult(2, {1, 0, 0, 0});
    seconds(4.f);
    // Only drawn, with no pixel check on the returned frame; the same goes for the mission result
    // below.
    draw("DialogFinish_hostage");

    finish->gameObject().setActive(false);
    finish->gameObject().setActive(true);
    finish->showMissionResult("2/4", {0, 0, 1, 1});
    seconds(4.f);
    draw("DialogFinish_mission");
    finish->gameObject().setActive(false);

    // The run below scores 2 + 1 + 4 = 7, which beats this best of 2, so the badge is visible for
    // the colour check.
    StoredKeys::bestSky().set(2);
    auto* sky = openWith<DialogSkyComplete>("Ovenbird/DialogSkyComplete");
    ASSERT_TRUE(sky);
    sky->setTotalKillStatic(2, 1, 4);
    seconds(2.f);
    engine::PixelBuffer skyShot = draw("DialogSkyComplete");
    EXPECT_GT(shareOf(skyShot, *runtime.get(sky->newBest), [](auto p) { return p[0] > 230 && p[2] < 110; }), 0.15f);
    runtime.destroyNow(sky->gameObject());

    auto* mission = openWith<DialogMissionComplete>("Ovenbird/DialogMissionComplete");
    ASSERT_TRUE(mission);
    mission->setup(4);
    seconds(5.f);
    draw("DialogMissionComplete");
    runtime.destroyNow(mission->gameObject());

    for (const char* path : {"Ovenbird/DialogStatic", "Ovenbird/DialogEndLevel"}) {
        engine::GameObject* o = open(path);
        seconds(1.f);
        // Drops the 9 characters of "Ovenbird/", leaving a picture name such as DialogStatic
        // without a slash. A different folder name would need a different number.
        draw(std::string(path).substr(9));
        runtime.destroyNow(*o);
    }
}

}  // namespace
