/*
 * Checks how coroutines owned by a component run: how far one gets when started, on which frame
 * each kind of wait ends, and what ends one early. Each test starts small coroutines from a Probe,
 * steps the runtime with frames(), then reads what they wrote through pointers. Two parameterized
 * suites each run one test body over a table that pairs a wait, or a way of stopping, with its
 * expected outcome. Counters that are test locals must outlive the routines writing to them.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreTest.h"
#include "PhaseHook.h"
#include "Probe.h"
#include "engine/core/Routine.h"

using engine::FramePhase;
using engine::GameObject;
using engine::Routine;
using engine::RoutineId;
using engine::Runtime;
using HookLog = std::vector<std::string>;

namespace {

// Counts coroutine frames freed, so a stopped routine is seen to be released.
struct FrameGuard {
    int* freed;
    ~FrameGuard() { ++*freed; }
};

Routine steps(HookLog* log) {
    log->push_back("a");
    co_await engine::NextFrame{};
    log->push_back("b");
    co_await engine::NextFrame{};
    log->push_back("c");
}

// Ticks once a frame for ever and notes any resume on an owner that may not run.
Routine ticker(const engine::Component* owner, int* ticks, bool* badResume, int* freed) {
    // The guard lives in the coroutine's frame and the loop below never exits, so the count rises
    // only when the suspended frame itself is destroyed.
    FrameGuard guard{freed};
    for (;;) {
        co_await engine::NextFrame{};
        // Tested on each resume, before the tick is counted. The tick still due after a deferred
        // destroy must pass this check too, as the owner counts as alive until the flush.
        if (owner->isDestroyed() || !owner->isActiveAndEnabled()) *badResume = true;
        ++*ticks;
    }
}

// Runs a ticker as its child: stopping the owner must stop both.
Routine awaitTicker(const engine::Component* owner, int* ticks, bool* badResume, int* freed) {
    FrameGuard guard{freed};
    co_await ticker(owner, ticks, badResume, freed);
    *badResume = true;  // the child never ends, so this never runs
}

}  // namespace

class Routines : public CoreTest {};

TEST_F(Routines, RunAtOnceUpToTheirFirstWaitThenOncePerFrame) {
    Probe& p = spawnProbe(rt, "P", nullptr);
    RoutineId id = p.startRoutine(steps(&log));
    EXPECT_FALSE(id.isNull());
    EXPECT_EQ(log, (HookLog{"a"}));
    EXPECT_EQ(rt.runningRoutineCount(), 1u);
    frames(1);
    EXPECT_EQ(log, (HookLog{"a", "b"}));
    // The first of these frames logs "c" and ends the routine; the second shows that nothing runs
    // after that.
    frames(2);
    EXPECT_EQ(log, (HookLog{"a", "b", "c"}));
    EXPECT_EQ(rt.runningRoutineCount(), 0u);
}

// --- When each wait ends --------------------------------------------------------------

namespace {

struct WaitClock {
    bool inEndOfFrame = false;  // set by a system between rendering and the next frame
    bool condition = false;     // set by the owner's update in frame 3
    // Stays -1 if the wait never ends, which matches no expected frame.
    long long endedFrame = -1;
    bool endedAtEndOfFrame = false;
};

// Runs in the same resume that ended the wait, so it records the frame and phase of that very
// moment.
void noteEnd(WaitClock* clock) {
    clock->endedFrame = Runtime::current().time().frameCount;
    clock->endedAtEndOfFrame = clock->inEndOfFrame;
}

// The wait is taken by value so that it lives in the coroutine frame for as long as the routine is
// suspended on it.
template <typename Wait>
Routine waitOnce(Wait wait, WaitClock* clock) {
    co_await wait;
    noteEnd(clock);
}

Routine twoFrames() {
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
}
Routine noWaitAtAll() { co_return; }

// Goes on in the same frame its child ends. A child that never waits, or an empty Routine,
// therefore costs no frame at all.
Routine viaChild(Routine child, WaitClock* clock) {
    co_await std::move(child);
    noteEnd(clock);
}

}  // namespace

struct WaitCase {
    const char* name;
    // Called inside the owner's update, so each case builds a fresh routine bound to that run's
    // clock.
    std::function<Routine(WaitClock*)> make;
    // With 0.25 s frames, half a second spans two of them: begun in frame 1, the wait ends in
    // frame 3.
    long long frame;  // the routine is started in frame 1's update
    bool atEndOfFrame;
};

class RoutineWaits : public CoreTest, public ::testing::WithParamInterface<WaitCase> {};

// The hook raises the flag at Render and clears it at the next Input, so only a resume between the
// two sees it set. That separates WaitEndOfFrame from a child that ends at once, since both finish
// in frame 1. The Until case expects frame 3, the frame whose update sets the condition, so
// conditions have to be polled after updates.
TEST_P(RoutineWaits, EndOnTheirFrame) {
    WaitClock clock;
    rt.addSystem<PhaseHook>({FramePhase::Input, FramePhase::Render},
                            [&clock](FramePhase phase, Runtime&) { clock.inEndOfFrame = phase == FramePhase::Render; });
    Probe& p = spawnProbe(rt, "P", nullptr);
    p.onUpdateDo = [&](Probe& self) {
        if (self.frameNow() == 1) self.startRoutine(GetParam().make(&clock));
        if (self.frameNow() == 3) clock.condition = true;
    };
    // Two frames more than the longest wait needs, so a routine still counted afterwards is stuck
    // rather than late.
    frames(5);
    EXPECT_EQ(clock.endedFrame, GetParam().frame);
    EXPECT_EQ(clock.endedAtEndOfFrame, GetParam().atEndOfFrame);
    EXPECT_EQ(rt.runningRoutineCount(), 0u);
}

// Frames last 0.25 s; frame 1 ends at 0.25 s.
INSTANTIATE_TEST_SUITE_P(
    Routines, RoutineWaits,
    ::testing::Values(
        WaitCase{"NextFrame", [](WaitClock* c) { return waitOnce(engine::NextFrame{}, c); }, 2, false},
        WaitCase{"HalfASecond", [](WaitClock* c) { return waitOnce(engine::WaitSeconds{0.5f}, c); }, 3, false},
        WaitCase{"ZeroSecondsStillWaitsAFrame", [](WaitClock* c) { return waitOnce(engine::WaitSeconds{0.f}, c); },
                 2, false},
        WaitCase{"HalfAnUnscaledSecond",
                 [](WaitClock* c) { return waitOnce(engine::WaitUnscaledSeconds{0.5f}, c); }, 3, false},
        WaitCase{"EndOfFrame", [](WaitClock* c) { return waitOnce(engine::WaitEndOfFrame{}, c); }, 1, true},
        WaitCase{"Until",
                 [](WaitClock* c) { return waitOnce(engine::WaitUntil{[c] { return c->condition; }}, c); }, 3,
                 false},
        WaitCase{"UntilAlreadyTrueStillWaitsAFrame",
                 [](WaitClock* c) { return waitOnce(engine::WaitUntil{[] { return true; }}, c); }, 2, false},
        WaitCase{"ChildRoutine", [](WaitClock* c) { return viaChild(twoFrames(), c); }, 3, false},
        WaitCase{"ChildThatEndsAtOnce", [](WaitClock* c) { return viaChild(noWaitAtAll(), c); }, 1, false},
        WaitCase{"EmptyChild", [](WaitClock* c) { return viaChild(Routine{}, c); }, 1, false}),
    CaseName());

// --- Stopping ---------------------------------------------------------------------------

struct StopCase {
    const char* name;
    // Runs between frames. The ids hold the plain ticker first, then the routine that awaits one.
    std::function<void(Runtime&, GameObject& parent, Probe& owner, const std::vector<RoutineId>&)> stop;
    int ticksAfterStop;  // resumes still due in the frame of a deferred destroy, before its flush
};

class RoutineStop : public CoreTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStop, EndsTheRoutineAndItsChildForGood) {
    GameObject& parent = rt.createObject("Parent");
    Probe& owner = spawnProbe(rt, "Owner", nullptr, &parent);
    int ticks = 0, childTicks = 0, freed = 0;
    bool badResume = false;
    std::vector<RoutineId> ids{owner.startRoutine(ticker(&owner, &ticks, &badResume, &freed)),
                               owner.startRoutine(awaitTicker(&owner, &childTicks, &badResume, &freed))};
    frames(3);
    // Asserted because the totals below build on exactly three ticks; a deferred destroy, for
    // example, must end at 3 + 1 = 4.
    ASSERT_EQ(ticks, 3);
    ASSERT_EQ(childTicks, 3);

    GetParam().stop(rt, parent, owner, ids);
    frames(3);
    EXPECT_EQ(ticks, 3 + GetParam().ticksAfterStop);
    EXPECT_EQ(childTicks, 3 + GetParam().ticksAfterStop);
    EXPECT_FALSE(badResume) << "a routine resumed on a disabled or destroyed owner";
    EXPECT_EQ(freed, 3) << "both routines and the child are released";
    EXPECT_EQ(rt.runningRoutineCount(), 0u);
}

// Disabling, switching off, destroyNow and the explicit stops take effect at once and allow no
// more ticks. destroy and destroyComponent wait for the flush, so both tickers resume once more.
INSTANTIATE_TEST_SUITE_P(
    Routines, RoutineStop,
    ::testing::Values(
        StopCase{"OwnerDisabled", [](Runtime&, GameObject&, Probe& o, auto&) { o.setEnabled(false); }, 0},
        StopCase{"OwnerDisabledAndEnabledAgain",
                 [](Runtime&, GameObject&, Probe& o, auto&) {
                     o.setEnabled(false);
                     // Enabling again must not revive routines that the disable ended.
                     o.setEnabled(true);
                 },
                 0},
        StopCase{"ObjectSwitchedOff",
                 [](Runtime&, GameObject&, Probe& o, auto&) { o.gameObject().setActive(false); }, 0},
        StopCase{"ParentSwitchedOff", [](Runtime&, GameObject& p, Probe&, auto&) { p.setActive(false); }, 0},
        StopCase{"ObjectDestroyed",
                 [](Runtime& rt, GameObject&, Probe& o, auto&) { rt.destroy(o.gameObject()); }, 1},
        StopCase{"ParentDestroyed", [](Runtime& rt, GameObject& p, Probe&, auto&) { rt.destroy(p); }, 1},
        StopCase{"ObjectDestroyedNow",
                 [](Runtime& rt, GameObject&, Probe& o, auto&) { rt.destroyNow(o.gameObject()); }, 0},
        StopCase{"ParentDestroyedNow", [](Runtime& rt, GameObject& p, Probe&, auto&) { rt.destroyNow(p); }, 0},
        StopCase{"ComponentRemoved", [](Runtime& rt, GameObject&, Probe& o, auto&) { rt.destroyComponent(o); },
                 1},
        StopCase{"StopAll", [](Runtime& rt, GameObject&, Probe&, auto&) { rt.stopAllRoutines(); }, 0},
        StopCase{"OwnersStopAll", [](Runtime&, GameObject&, Probe& o, auto&) { o.stopAllRoutines(); }, 0},
        StopCase{"EachStoppedById",
                 [](Runtime&, GameObject&, Probe& o, const std::vector<RoutineId>& ids) {
                     // The awaited child has no id in this list; it has to go with the routine
                     // that awaits it.
                     for (RoutineId id : ids) o.stopRoutine(id);
                 },
                 0}),
    CaseName());

TEST_F(Routines, StoppingOneLeavesTheOthersRunning) {
    Probe& owner = spawnProbe(rt, "Owner", nullptr);
    int a = 0, b = 0, freed = 0;
    bool bad = false;
    RoutineId first = owner.startRoutine(ticker(&owner, &a, &bad, &freed));
    owner.startRoutine(ticker(&owner, &b, &bad, &freed));
    frames(1);
    owner.stopRoutine(first);
    owner.stopRoutine(first);  // twice is harmless
    frames(2);
    EXPECT_EQ(a, 1);
    // One tick in the first frame plus two after the other routine was stopped.
    EXPECT_EQ(b, 3);
    EXPECT_EQ(freed, 1);
    owner.stopAllRoutines();  // before the counters go out of scope
    // Read without stepping a frame, so the stop has to free the coroutine frame before it
    // returns.
    EXPECT_EQ(freed, 2);
}

TEST_F(Routines, AnInactiveOwnerCannotStartOne) {
    Probe& owner = spawnProbe(rt, "Owner", nullptr);
    owner.setEnabled(false);
    // The log stays empty, so the refused routine does not even run up to its first wait.
    RoutineId id = owner.startRoutine(steps(&log));
    EXPECT_TRUE(id.isNull());
    frames(2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(rt.runningRoutineCount(), 0u);
}

namespace {
Routine destroyOwnObject(GameObject* self, int* resumes) {
    co_await engine::NextFrame{};
    ++*resumes;
    // Called from inside the running coroutine, whose frame must stay valid until the next
    // co_await suspends it. The increment after that wait must never be reached.
    Runtime::current().destroyNow(*self);
    co_await engine::NextFrame{};
    ++*resumes;
}

Routine throwsAfterAFrame() {
    co_await engine::NextFrame{};
    // Thrown after a wait, so it surfaces while the runtime is resuming routines and not inside
    // startRoutine.
    throw std::runtime_error("boom");
}
}  // namespace

TEST_F(Routines, ARoutineThatDestroysItsOwnObjectIsNotResumedAgain) {
    Probe& owner = spawnProbe(rt, "Owner", &log);
    int resumes = 0;
    owner.startRoutine(destroyOwnObject(&owner.gameObject(), &resumes));
    frames(3);
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(count("Owner.destroy"), 1);
    EXPECT_EQ(rt.runningRoutineCount(), 0u);
    EXPECT_FALSE(anyHookAfterDestroy());
}

TEST_F(Routines, AThrowingRoutineEndsWithALogLineAndTheGameGoesOn) {
    Probe& owner = spawnProbe(rt, "Owner", nullptr);
    owner.startRoutine(throwsAfterAFrame());
    frames(3);
    EXPECT_TRUE(engine::Log::contains("routine ended by an exception: boom"));
    EXPECT_EQ(rt.runningRoutineCount(), 0u);
    // The throw comes in the first frame, yet the owner still gets its update in all three.
    EXPECT_EQ(owner.updates, 3);
}
