/*
 * Checks how PointerTracker turns pushed pointer events into one touch with one phase per frame.
 * Events are pushed first and beginFrame then makes them visible, so each test repeats that order
 * before it reads touch() or position(). A table of event sequences covers the phases, and a
 * separate test covers positions, deltas and cancel().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/PointerTracker.h"

using namespace engine;

namespace {

using K = PointerEvent::Kind;

// Each case: the events pushed before each frame, and the phase seen in that frame
// ("-" when there is no touch).
struct Case {
    const char* name;
    // One inner list per frame; an empty one is a frame without events. Needs as many entries as
    // phases, since the whole sequences are compared.
    std::vector<std::vector<PointerEvent>> frames;
    std::vector<std::string> phases;
};

class PointerTrackerTest : public ::testing::TestWithParam<Case> {};

TEST_P(PointerTrackerTest, PhasesFollowTheEvents) {
    const Case& c = GetParam();
    PointerTracker t;
    std::vector<std::string> seen;
    for (const auto& events : c.frames) {
        for (const auto& e : events) t.push(e);
        t.beginFrame();
        // touch() is null when no finger is down, and that is recorded as "-".
        seen.push_back(t.touch() ? touchPhaseName(t.touch()->phase) : "-");
    }
    EXPECT_EQ(seen, c.phases);
}

const Vec2 A{10, 10}, B{20, 15};

// A frame shows one phase, so a press and release in the same frame spread over two: began, then
// ended. A press right after a release likewise waits a frame, so the ended phase is still seen.
// The case names become test names, hence letters and underscores without spaces.
INSTANTIATE_TEST_SUITE_P(
    Sequences, PointerTrackerTest,
    ::testing::Values(
        Case{"press_hold_drag_release",
             {{{K::Down, A}}, {}, {{K::Move, B}}, {}, {{K::Up, B}}, {}},
             {"began", "stationary", "moved", "stationary", "ended", "-"}},
        Case{"click_inside_one_frame", {{{K::Down, A}, {K::Up, A}}, {}, {}}, {"began", "ended", "-"}},
        Case{"moves_in_the_press_frame_only_move_it", {{{K::Down, A}, {K::Move, B}}, {}}, {"began", "stationary"}},
        Case{"move_then_release_in_one_frame_ends", {{{K::Down, A}}, {{K::Move, B}, {K::Up, B}}, {}}, {"began", "ended", "-"}},
        Case{"release_without_press_is_dropped", {{{K::Up, A}}, {{K::Move, B}}}, {"-", "-"}},
        Case{"second_press_only_moves", {{{K::Down, A}}, {{K::Down, B}}, {{K::Up, B}}}, {"began", "moved", "ended"}},
        Case{"cancel_ends_as_canceled", {{{K::Down, A}}, {{K::Cancel, A}}, {}}, {"began", "canceled", "-"}},
        Case{"press_right_after_release_waits_a_frame",
             {{{K::Down, A}}, {{K::Up, A}, {K::Down, B}}, {}},
             {"began", "ended", "began"}},
        Case{"hover_is_no_touch", {{{K::Move, A}}, {{K::Move, B}}}, {"-", "-"}}),
    [](const ::testing::TestParamInfo<Case>& c) { return std::string(c.param.name); });

TEST(PointerTrackerPosition, DeltaAndHoverPosition) {
    PointerTracker t;
    t.push({K::Move, A});
    t.beginFrame();
    // The position follows a hovering pointer even though there is no touch.
    EXPECT_EQ(t.position(), A);
    t.push({K::Down, A});
    t.beginFrame();
    t.push({K::Move, B});
    t.beginFrame();
    ASSERT_TRUE(t.touch());
    // The delta is measured from the previous frame: (20, 15) - (10, 10) = (10, 5).
    EXPECT_EQ(t.touch()->deltaPosition, B - A);
    EXPECT_EQ(t.touch()->position, B);
    t.push({K::Move, {NAN, 1.f}});  // never reaches the touch
    t.beginFrame();
    EXPECT_EQ(t.touch()->position, B);
    t.cancel();
    // cancel() is followed by beginFrame like a pushed event, and the touch stays readable for
    // that frame with its final phase.
    t.beginFrame();
    EXPECT_EQ(t.touch()->phase, TouchPhase::Canceled);
}

}  // namespace
