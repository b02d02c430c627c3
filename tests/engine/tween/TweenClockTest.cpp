/*
 * Steps a manager by hand to check the clock of a tween: loops, delay, completing, rewinding,
 * killing, and how long a handle stays valid. The helpers make linear tweens whose setter stores
 * the number in `value` and counts the write, so expected values follow directly from the time
 * run. The tests with tables of cases kill all tweens and reset `value` before each row, because
 * the rows share one manager and one float. Handles, not references, are used to ask whether the
 * manager still holds a tween.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

// One float driven through a getter and a setter, on a manager ticked by hand in steps
// of 0.25 s (exact in binary, so expected values are exact too).
class TweenClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
    }
    void TearDown() override { Log::setEcho(true); }

    ValueTween<float>& linear(float from, float to, float duration = 1.f) {
        auto& t = tweens.fromTo<float>([this](float v) { set(v); }, from, to, duration);
        t.setEase(Ease::Linear);
        return t;
    }
    // Has no fixed start: it reads `value` when it starts, after any delay, so what `value` holds
    // at that moment matters.
    ValueTween<float>& linearTo(float to, float duration = 1.f) {
        auto& t = tweens.to<float>([this] { return value; }, [this](float v) { set(v); }, to, duration);
        t.setEase(Ease::Linear);
        return t;
    }
    // The count shows that nothing was written at all, which the value alone cannot: writing the
    // same number again would go unnoticed.
    void set(float v) {
        value = v;
        ++writes;
    }
    // Rounds to whole ticks, so 100.5 s makes 402 ticks of 0.25 s. The same step goes in for both
    // of the manager's times.
    void run(double seconds, float dt = 0.25f) {
        for (long i = 0, n = std::lround(seconds / dt); i < n; ++i) tweens.tick(dt, dt);
    }

    TweenManager tweens;
    float value = 0.f;
    int writes = 0;
};

}  // namespace

TEST_F(TweenClockTest, YoyoGoesBackAndForthAndEndsOnTheStartAfterAnEvenCount) {
    int steps = 0, completes = 0;
    Tween& t = linear(0.f, 10.f).setLoops(4, LoopType::Yoyo);
    t.onStepComplete([&] { ++steps; }).onComplete([&] { ++completes; });
    // Taken while the tween is alive, because the manager drops it once the fourth pass is done.
    TweenHandle h = t.handle();
    const float expected[] = {2.5f, 5.f, 7.5f, 10.f, 7.5f, 5.f, 2.5f, 0.f,
                              2.5f, 5.f, 7.5f, 10.f, 7.5f, 5.f, 2.5f, 0.f};
    for (size_t i = 0; i < std::size(expected); ++i) {
        tweens.tick(0.25f, 0.25f);
        EXPECT_EQ(value, expected[i]) << "tick " << i + 1;
    }
    // A backward pass counts as a step as much as a forward one, while completion comes only once,
    // at the very end.
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(tweens.get(h), nullptr);
}

TEST_F(TweenClockTest, RestartAndIncrementalPassesTable) {
    // On a boundary Restart already shows the start of the next pass, so 1.0 s gives 0, but 3.0 s
    // gives 10 because no pass follows. Incremental adds 10 for every finished pass: 2.5 s gives 2
    // * 10 + 5 = 25.
    struct Case { LoopType type; double at; float expected; };
    // Three passes of 0 -> 10 in 1 s each.
    const Case cases[] = {
        {LoopType::Restart, 0.5, 5.f},      {LoopType::Restart, 1.0, 0.f},
        {LoopType::Restart, 1.5, 5.f},      {LoopType::Restart, 3.0, 10.f},
        {LoopType::Incremental, 0.5, 5.f},  {LoopType::Incremental, 1.0, 10.f},
        {LoopType::Incremental, 1.5, 15.f}, {LoopType::Incremental, 2.5, 25.f},
        {LoopType::Incremental, 3.0, 30.f}, {LoopType::Incremental, 9.0, 30.f},
    };
    for (const Case& c : cases) {
        tweens.killAll();
        value = 0.f;
        linear(0.f, 10.f).setLoops(3, c.type);
        run(c.at);
        EXPECT_EQ(value, c.expected) << static_cast<int>(c.type) << " at " << c.at;
    }
}

TEST_F(TweenClockTest, IncrementalKeepsAddingTheChangeWhileEndless) {
    value = 1.f;
    // Given a change, not an end value: 10 passes add 20 and the half pass adds 1, so 1 becomes
    // 22.
    auto& t = tweens.by<float>([this] { return value; }, [this](float v) { set(v); }, 2.f, 1.f);
    t.setEase(Ease::Linear).setLoops(-1, LoopType::Incremental);
    run(10.5);
    EXPECT_FLOAT_EQ(value, 1.f + 2.f * 10.5f);
    EXPECT_TRUE(t.isPlaying());
}

TEST_F(TweenClockTest, EndlessLoopsRunUntilKilledAndKillLeavesTheValue) {
    int steps = 0, completes = 0;
    Tween& t = linear(0.f, 10.f).setLoops(-1, LoopType::Yoyo);
    t.onStepComplete([&] { ++steps; }).onComplete([&] { ++completes; });
    TweenHandle h = t.handle();
    // 100 passes are done, an even number, so the next one runs forward and stands halfway at 5.
    run(100.5);
    EXPECT_EQ(steps, 100);
    EXPECT_EQ(value, 5.f);
    ASSERT_EQ(tweens.get(h), &t);
    EXPECT_TRUE(t.isPlaying());
    // An endless tween has no total length and reports a negative number, so callers must not use
    // it as a time.
    EXPECT_LT(t.totalDuration(), 0.0);

    run(0.25);
    EXPECT_EQ(value, 7.5f);
    t.kill();
    const int writesAtKill = writes;
    run(5.0);
    EXPECT_EQ(value, 7.5f);  // where it stood, not snapped to an end
    EXPECT_EQ(writes, writesAtKill);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(tweens.get(h), nullptr);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenClockTest, DelayCountsAsPlayingWritesNothingAndReadsTheStartWhenItEnds) {
    int starts = 0;
    Tween& t = linearTo(10.f).setDelay(0.5f);
    t.onStart([&] { ++starts; });
    run(0.25);
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(t.isPlaying());
    EXPECT_EQ(t.state(), Tween::State::Waiting);
    value = 4.f;  // moved by someone else during the delay
    // This tick ends exactly where the delay does: the tween starts and reads 4, but no time is
    // left to move it.
    run(0.25);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(value, 4.f);  // started from where the value was then
    // Half of the way from 4 to 10, which is 7.
    run(0.5);
    EXPECT_EQ(value, 7.f);
    run(0.5);
    EXPECT_EQ(value, 10.f);
    EXPECT_EQ(starts, 1);

    // Time left over from the delay carries into the pass.
    value = 0.f;
    linearTo(10.f).setDelay(0.5f);
    // Of the 0.75 s the delay uses 0.5 s, and the remaining 0.25 s brings the value to 2.5 in the
    // same tick.
    tweens.tick(0.75f, 0.75f);
    EXPECT_EQ(value, 2.5f);
}

TEST_F(TweenClockTest, CompleteJumpsToTheEndAndRunsTheEndActionOnceAlsoDuringTheDelay) {
    struct Case { int loops; LoopType type; float delay; double before; float expected; };
    const Case cases[] = {
        {1, LoopType::Restart, 0.f, 0.5, 10.f},
        {2, LoopType::Yoyo, 0.f, 0.5, 0.f},          // an even yoyo ends where it began
        {3, LoopType::Yoyo, 0.f, 0.5, 10.f},
        {3, LoopType::Incremental, 0.f, 0.5, 30.f},
        {-1, LoopType::Restart, 0.f, 2.5, 10.f},     // endless: the end of the current pass
        {-1, LoopType::Incremental, 0.f, 2.5, 30.f},
        {-1, LoopType::Yoyo, 0.f, 1.5, 10.f},        // on a back pass: its forward end
        {1, LoopType::Restart, 2.f, 0.5, 10.f},      // still in the delay
        {3, LoopType::Incremental, 2.f, 0.5, 30.f},
    };
    for (const Case& c : cases) {
        tweens.killAll();
        // Must come before the tween starts, since linearTo reads its start from here and would
        // otherwise begin where the last row ended.
        value = 0.f;
        int completes = 0, starts = 0;
        Tween& t = linearTo(10.f).setLoops(c.loops, c.type).setDelay(c.delay);
        t.onComplete([&] { ++completes; }).onStart([&] { ++starts; });
        TweenHandle h = t.handle();
        run(c.before);
        t.complete();
        EXPECT_EQ(value, c.expected) << c.loops << "/" << static_cast<int>(c.type) << " delay " << c.delay;
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(starts, 1);  // a tween completed in its delay has started first
        EXPECT_TRUE(t.isComplete());
        // Neither a second call nor more ticks may move the value or run the end action again. By
        // the end of the run the manager has let go of the tween.
        t.complete();
        run(3.0);
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(tweens.get(h), nullptr);
    }
}

TEST_F(TweenClockTest, RewindShowsTheStartPausedAndRestartPlaysAgain) {
    int rewinds = 0, completes = 0;
    // Keeps the tween in the manager after it finishes, so it can be rewound and played again. For
    // the same reason the test kills it itself at the end.
    Tween& t = linear(2.f, 10.f).setAutoKill(false);
    t.onRewind([&] { ++rewinds; }).onComplete([&] { ++completes; });
    run(1.0);
    EXPECT_EQ(value, 10.f);
    EXPECT_TRUE(t.isComplete());
    ASSERT_EQ(tweens.get(t.handle()), &t);  // kept: not auto-killed

    t.rewind();
    EXPECT_EQ(value, 2.f);
    EXPECT_EQ(rewinds, 1);
    EXPECT_TRUE(t.isPaused());
    run(0.5);
    EXPECT_EQ(value, 2.f);
    t.play();
    // Halfway from 2 to 10, which is 6.
    run(0.5);
    EXPECT_EQ(value, 6.f);
    // Begins again from halfway without a call to play(). The pass cut short here does not
    // complete, so the count ends at 2: the first run and this one.
    t.restart();
    run(1.0);
    EXPECT_EQ(value, 10.f);
    EXPECT_EQ(completes, 2);
    t.kill();
}

TEST_F(TweenClockTest, ManagerStartsTweensMadeInATickOnTheNextAndDropsFinishedOnes) {
    float other = 0.f;
    // As long as one tick, so its callback, and with it the making of a new tween, happens inside
    // the manager's own tick.
    Tween& first = linear(0.f, 1.f, 0.25f);
    const TweenHandle old = first.handle();
    first.onComplete([&] {
        tweens.fromTo<float>([&](float v) { other = v; }, 0.f, 8.f, 1.f).setEase(Ease::Linear);
    });
    tweens.tick(0.25f, 0.25f);
    EXPECT_EQ(value, 1.f);
    EXPECT_EQ(other, 0.f);  // made during the tick: waits for the next
    // The finished tween is already gone and only the one made by the callback is left.
    EXPECT_EQ(tweens.activeCount(), 1);
    tweens.tick(0.25f, 0.25f);
    EXPECT_EQ(other, 2.f);

    // Handles of dropped tweens stay empty when their slot is reused.
    tweens.tick(1.f, 1.f);
    Tween& reuse = linear(0.f, 1.f);
    EXPECT_EQ(tweens.get(old), nullptr);
    EXPECT_EQ(tweens.get(reuse.handle()), &reuse);
}

TEST_F(TweenClockTest, UnusableSettingsAreLoggedAndGiveSafeValues) {
    // Four settings are unusable, the length of -1, the NaN delay, the -7 loops and ease 99, and
    // each leaves one line in the log.
    Tween& t = linear(0.f, 10.f, -1.f);
    t.setDelay(std::nanf("")).setLoops(-7, LoopType::Restart).setEase(static_cast<Ease>(99));
    EXPECT_EQ(t.duration(), 0.f);
    EXPECT_EQ(t.delay(), 0.f);
    // A loop count below -1 is taken as endless.
    EXPECT_EQ(t.loops(), -1);
    EXPECT_EQ(t.ease(), Ease::Unset);
    EXPECT_EQ(Log::lines().size(), 4u);
    // A zero-length tween, even an endless one, finishes on its first tick at its end.
    int completes = 0;
    t.onComplete([&] { ++completes; });
    tweens.tick(0.25f, 0.25f);
    EXPECT_EQ(value, 10.f);
    EXPECT_EQ(completes, 1);
}
