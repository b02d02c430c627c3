/*
 * Plays sequences on a manager that is ticked by hand and checks when their items start, finish
 * and call back. The tests make tweens on a manager, hand them to a sequence with append, join or
 * insert, advance time with `run` or one large tick, and compare captured floats, counters or the
 * event list. The tweens write through references to test locals, so those locals must stay alive
 * for as long as ticks can still play them. A sequence must be fully built before its first tick,
 * because it refuses tweens after that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

class SequenceTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for every test, so tweens and events start empty. The log
    // lives outside the fixture and has to be cleared here, or messages of an earlier test could
    // satisfy a Log::contains check.
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
    }
    void TearDown() override { Log::setEcho(true); }

    // A linear tween of `value` from a to b in `seconds`.
    Tween& line(float& value, float a, float b, float seconds = 1.f) {
        return tweens.fromTo<float>([&value](float v) { value = v; }, a, b, seconds).setEase(Ease::Linear);
    }
    // Takes no start value: the getter supplies it when the tween is reached, which is what lets
    // two moves of one float follow each other.
    Tween& lineTo(float& value, float b, float seconds = 1.f) {
        return tweens.to<float>([&value] { return value; }, [&value](float v) { value = v; }, b, seconds)
            .setEase(Ease::Linear);
    }
    // Rounding keeps the tick count right when dt is not exact in binary: 1.2 / 0.3f comes out
    // just under 4, and cutting it off would lose a tick.
    void run(double seconds, float dt = 0.25f) {
        for (long i = 0, n = std::lround(seconds / dt); i < n; ++i) tweens.tick(dt, dt);
    }

    TweenManager tweens;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(SequenceTest, ItemsRunInTimeOrderEvenWhenOneTickPassesThemAll) {
    float a = 0.f, b = 0.f;
    Tween& ta = line(a, 0.f, 1.f);
    ta.onComplete([&] { events.push_back("A done"); });
    Tween& tb = line(b, 0.f, 2.f);
    tb.onStart([&] { events.push_back("B start"); }).onComplete([&] { events.push_back("B done"); });
    Sequence& s = tweens.sequence();
    s.append(ta).appendCallback([&] { events.push_back("between"); }).append(tb);
    s.onComplete([&] { events.push_back("sequence done"); });
    EXPECT_TRUE(ta.handle().isNull());  // the children left the manager
    EXPECT_EQ(tweens.activeCount(), 1);
    // Two tweens of 1 s each; the callback between them adds no length.
    EXPECT_DOUBLE_EQ(s.span(), 2.0);

    tweens.tick(5.f, 5.f);
    EXPECT_EQ(events, (std::vector<std::string>{"A done", "between", "B start", "B done", "sequence done"}));
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(b, 2.f);
}

TEST_F(SequenceTest, JoinedAndInsertedChildrenPlayBesideAndReadTheirStartWhenReached) {
    float x = 0.f, y = 0.f, z = 0.f;
    Sequence& s = tweens.sequence();
    // The second move of x fills 1 s to 2 s, and join gives y that same start. Insert takes an
    // absolute time, so z fills 0.5 s to 1 s and is halfway at 0.75 s.
    s.append(lineTo(x, 10.f)).append(lineTo(x, 20.f)).join(lineTo(y, 4.f)).insert(0.5f, line(z, 0.f, 1.f, 0.5f));
    run(0.75);
    EXPECT_EQ(x, 7.5f);
    EXPECT_EQ(y, 0.f);
    EXPECT_EQ(z, 0.5f);
    run(0.75);
    EXPECT_EQ(x, 15.f);  // the second move started from 10, where the first had left x
    EXPECT_EQ(y, 2.f);
    EXPECT_EQ(z, 1.f);
    run(0.5);
    EXPECT_EQ(x, 20.f);
    EXPECT_EQ(y, 4.f);
}

TEST_F(SequenceTest, RestartLoopsGoBackToTheEarliestStartAndYoyoPlaysBackwardsQuietly) {
    float v = 0.f;
    int firstDone = 0;
    Tween& first = line(v, 0.f, 10.f);
    first.onComplete([&] { ++firstDone; });
    Sequence& restart = tweens.sequence();
    restart.append(first).append(line(v, 50.f, 60.f)).setLoops(2, LoopType::Restart);
    // Exactly at 2.0 s the first pass is over and the second has already begun, so v shows 0 and
    // not 60. At 4.0 s no pass follows, and v stays on 60.
    run(2.0);
    EXPECT_EQ(v, 0.f);  // both children rewound; the earlier start wins
    run(0.5);
    EXPECT_EQ(v, 5.f);
    run(1.5);
    EXPECT_EQ(v, 60.f);
    EXPECT_EQ(firstDone, 2);  // child callbacks run on every pass

    firstDone = 0;
    Tween& again = line(v, 0.f, 10.f);
    again.onComplete([&] { ++firstDone; });
    Sequence& yoyo = tweens.sequence();
    yoyo.append(again).append(line(v, 50.f, 60.f)).setLoops(2, LoopType::Yoyo);
    int yoyoDone = 0;
    yoyo.onComplete([&] { ++yoyoDone; });
    // The first pass covers 0 to 2 s and the second shows the place of 4 - t: 2.5 s looks like 1.5
    // s, which is 55, and 3.25 s like 0.75 s, which is 7.5.
    const std::pair<double, float> expected[] = {{0.5, 5.f}, {1.5, 55.f}, {2.5, 55.f}, {3.25, 7.5f}, {3.5, 5.f}, {4.0, 0.f}};
    double at = 0.0;
    for (auto [time, value] : expected) {
        run(time - at);
        at = time;
        EXPECT_EQ(v, value) << "at " << time;
    }
    EXPECT_EQ(firstDone, 1);  // not again on the way back
    EXPECT_EQ(yoyoDone, 1);
}

TEST_F(SequenceTest, PausingFromAStepCallbackHoldsExactlyAtThatStepsEnd) {
    float x = 0.f, y = 0.f;
    int yStarts = 0;
    Sequence& s = tweens.sequence();
    Tween& step1 = line(x, 0.f, 1.f);
    Tween& step2 = lineTo(y, 1.f);
    step2.onStart([&] { ++yStarts; });
    step1.onComplete([&] { s.pause(); });
    s.append(step1).append(step2);
    // The fourth tick runs from 0.9 to 1.2 s and so crosses the end of the first step at 1.0 s,
    // where the callback pauses the sequence.
    run(1.2, 0.3f);
    EXPECT_EQ(x, 1.f);
    EXPECT_EQ(yStarts, 0);  // the next step did not begin in the rest of that tick
    EXPECT_NEAR(s.elapsed(), 1.0, 1e-9);
    EXPECT_TRUE(s.isPaused());
    run(0.9, 0.3f);
    EXPECT_EQ(y, 0.f);
    s.play();
    run(0.3, 0.3f);
    EXPECT_EQ(yStarts, 1);
    EXPECT_NEAR(y, 0.3f, 1e-6);  // resumed from the step's end, not from 1.2
}

TEST_F(SequenceTest, CompleteRunsTheRestToItsEndAndKillLeavesChildrenWhereTheyStand) {
    float a = 0.f, b = 0.f;
    int done = 0, bDone = 0;
    Tween& tb = line(b, 0.f, 2.f);
    tb.onComplete([&] { ++bDone; });
    Sequence& s = tweens.sequence();
    // The interval is part of the sequence, while the delay comes before it. The 0.5 s run below
    // therefore ends inside the delay, with no child begun.
    s.appendInterval(0.5f).append(line(a, 0.f, 1.f)).append(tb).setDelay(1.f);
    s.onComplete([&] { ++done; });
    run(0.5);
    s.complete();  // during the sequence's own delay
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(b, 2.f);
    EXPECT_EQ(bDone, 1);
    EXPECT_EQ(done, 1);
    run(4.0);
    EXPECT_EQ(done, 1);

    a = b = 0.f;
    Sequence& k = tweens.sequence();
    k.append(line(a, 0.f, 1.f)).append(line(b, 0.f, 2.f));
    // The first child is finished and the second is halfway from 0 to 2, so b stands at 1 when the
    // kill comes.
    run(1.5);
    k.kill();
    run(2.0);
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(b, 1.f);
}

TEST_F(SequenceTest, AChildWhoseTargetDiedStopsAndTheOthersGoOn) {
    float a = 0.f, b = 0.f;
    auto life = std::make_shared<int>(0);
    // The target counts as gone once `life`, the only owner of its int, is reset. That happens
    // after 0.5 s of 2 s, when a has reached 4 * 0.25 = 1.
    Tween& ta = line(a, 0.f, 4.f, 2.f).setTarget(TweenTarget::watching(1, life));
    Sequence& s = tweens.sequence();
    s.append(ta).insert(0.f, line(b, 0.f, 4.f, 2.f));
    int done = 0;
    s.onComplete([&] { ++done; });
    run(0.5);
    life.reset();
    run(2.0);
    EXPECT_EQ(a, 1.f);  // untouched from the moment its target went
    EXPECT_EQ(b, 4.f);
    EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, RewindShowsTheStartAndCallbacksRunAgainOnReplay) {
    float v = 3.f;
    int calls = 0;
    Sequence& s = tweens.sequence();
    // Without this the finished sequence would be dropped by the manager and could not be rewound.
    // It also means the test has to kill it by hand at the end.
    s.appendCallback([&] { ++calls; }).append(lineTo(v, 10.f)).setAutoKill(false);
    run(1.0);
    EXPECT_EQ(v, 10.f);
    s.rewind();
    EXPECT_EQ(v, 3.f);  // the start the child read the first time
    s.play();
    run(1.0);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(v, 10.f);
    s.kill();
}

TEST_F(SequenceTest, BuildingMistakesAreLoggedAndRefused) {
    float v = 0.f;
    TweenManager otherManager;
    Tween& foreign = otherManager.fromTo<float>([](float) {}, 0.f, 1.f, 1.f);
    Tween& endless = line(v, 0.f, 1.f).setLoops(-1);
    Sequence& s = tweens.sequence();
    // Only `endless` gets in, cut down to one pass. The foreign tween and the sequence itself are
    // turned away, hence one item.
    s.append(foreign).append(endless).append(s);
    EXPECT_EQ(s.itemCount(), 1u);
    EXPECT_TRUE(Log::contains("tween not made by this sequence's manager: refused"));
    EXPECT_TRUE(Log::contains("an endless tween in a sequence plays once"));
    EXPECT_TRUE(Log::contains("a sequence cannot contain itself: refused"));
    int done = 0;
    s.onComplete([&] { ++done; });
    // A single tick is enough to make the sequence count as run, so the append after it is
    // refused.
    run(0.25);
    s.append(line(v, 0.f, 1.f));
    EXPECT_TRUE(Log::contains("sequence has already run: a tween refused"));
    run(2.0);
    EXPECT_EQ(v, 1.f);
    EXPECT_EQ(done, 1);  // the endless child played once
}
