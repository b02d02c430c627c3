/*
 * Drives a runtime frame by frame to pin down the order of phases inside one frame, and how
 * scaled, paused and clamped time acts on waits and delayed destroys. Hooks, systems and routines
 * append to one shared log or store a frame number, and the tests then compare positions or
 * numbers. The default step is a quarter second, so a half-second wait takes exactly two frames at
 * scale 1.
 */
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "CoreTest.h"
#include "PhaseHook.h"
#include "Probe.h"
#include "TestRoutines.h"
#include "engine/core/Routine.h"

using engine::FramePhase;
using engine::GameObject;
using engine::ObjectHandle;
using engine::Runtime;
using HookLog = std::vector<std::string>;

namespace {

const char* phaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::Input: return "Input";
        case FramePhase::UiEvents: return "UiEvents";
        case FramePhase::Physics: return "Physics";
        case FramePhase::Update: return "Update";
        case FramePhase::Routines: return "Routines";
        case FramePhase::Tweens: return "Tweens";
        case FramePhase::Late: return "Late";
        case FramePhase::Flush: return "Flush";
        case FramePhase::Render: return "Render";
        case FramePhase::EndOfFrame: return "EndOfFrame";
    }
    // Covers a value that matches no case; leaving out a default lets a compiler point at an
    // enumerator that was not handled.
    return "?";
}

// The entry is taken by value because the coroutine goes on after this call has returned. It waits
// before it logs, so starting it adds nothing by itself.
engine::Routine everyFrame(HookLog* log, std::string entry) {
    for (;;) {
        co_await engine::NextFrame{};
        log->push_back(entry);
    }
}

engine::Routine everyEndOfFrame(HookLog* log, std::string entry) {
    for (;;) {
        co_await engine::WaitEndOfFrame{};
        log->push_back(entry);
    }
}

// Writes the frame number once, after the wait, so a caller that presets -1 can tell a wait that
// has not ended. The target must still exist whenever the routine can resume.
template <typename Wait>
engine::Routine recordFrameAfter(Wait wait, long long* frame) {
    co_await wait;
    *frame = engine::Runtime::current().time().frameCount;
}

}  // namespace

class FrameOrder : public CoreTest {};

TEST_F(FrameOrder, OneFrameRunsItsPhasesInOrder) {
    // The hook's entry closes each phase: component updates are logged before "Update", the
    // routine before "Routines" and the victim's destroy before "Flush".
    rt.addSystem<PhaseHook>({FramePhase::Input, FramePhase::UiEvents, FramePhase::Physics, FramePhase::Update,
                             FramePhase::Routines, FramePhase::Tweens, FramePhase::Late, FramePhase::Flush,
                             FramePhase::Render, FramePhase::EndOfFrame},
                            [this](FramePhase phase, Runtime&) { log.push_back(phaseName(phase)); });
    Probe& p = spawnProbe(rt, "P", &log);
    Probe& victim = spawnProbe(rt, "Victim", &log);
    p.startRoutine(everyFrame(&log, "routine"));
    p.startRoutine(everyEndOfFrame(&log, "end-of-frame routine"));
    // The victim still updates in frame 2 after this request, because the removal waits for that
    // frame's flush.
    p.onUpdateDo = [this, &victim](Probe& self) {
        if (self.frameNow() == 2) rt.destroy(victim.gameObject());
    };
    // Drops the create and enable entries that spawning the two probes has already logged.
    log.clear();

    frames(1);
    EXPECT_EQ(log, (HookLog{"Input", "UiEvents", "Physics", "P.start", "Victim.start", "P.update@1",
                            "Victim.update@1", "Update", "routine", "Routines", "Tweens", "Late", "Flush",
                            "Render", "end-of-frame routine", "EndOfFrame"}));
    log.clear();
    frames(1);
    EXPECT_EQ(log, (HookLog{"Input", "UiEvents", "Physics", "P.update@2", "Victim.update@2", "Update", "routine",
                            "Routines", "Tweens", "Late", "Victim.disable", "Victim.destroy", "Flush", "Render",
                            "end-of-frame routine", "EndOfFrame"}));
}

TEST_F(FrameOrder, AUiClickIsHandledBeforeTheSameFramesUpdates) {
    // A level shoots on every update until its leave button is clicked.
    bool leaving = false;
    int shots = 0;
    Probe& level = spawnProbe(rt, "Level", &log);
    level.onUpdateDo = [&](Probe&) {
        if (!leaving) ++shots;
    };
    // The flag is set in frame 3 ahead of the updates, so frames 1 and 2 shoot and frames 3 and 4
    // do not.
    rt.addSystem<PhaseHook>({FramePhase::UiEvents}, [&](FramePhase, Runtime& r) {
        if (r.time().frameCount != 3) return;
        log.push_back("ui.click");
        leaving = true;
    });
    frames(4);
    EXPECT_EQ(shots, 2) << "the click's frame does not shoot";
    EXPECT_LT(at("Level.update@2"), at("ui.click"));
    EXPECT_LT(at("ui.click"), at("Level.update@3"));
}

TEST_F(FrameOrder, EndOfFrameWaitsRunAfterTheFlush) {
    Probe& board = spawnProbe(rt, "Board", &log);
    GameObject& b = board.gameObject();
    std::vector<ObjectHandle> tiles;
    for (int i = 0; i < 3; ++i) tiles.push_back(rt.createObject("Tile", &b).handle());

    // Start values that differ from the expected results, so a callback that did not run fails the
    // checks.
    size_t beforeFlush = 99, atEnd = 99;
    long long endFrame = -1;
    bool tilesGone = false;
    // Late comes before Flush, so the count taken here still includes the three tiles whose
    // destroy was requested during Update.
    rt.addSystem<PhaseHook>({FramePhase::Late}, [&](FramePhase, Runtime& r) {
        if (r.time().frameCount == 2) beforeFlush = b.childCount();
    });
    board.onUpdateDo = [&](Probe& self) {
        if (self.frameNow() != 2) return;
        // The loop relies on destroy being only a request: the child count and the indexes stay
        // put while it runs.
        for (size_t i = 0; i < b.childCount(); ++i) rt.destroy(*b.child(i));  // clear the board
        self.startRoutine(atEndOfFrame([&] {
            atEnd = b.childCount();
            endFrame = rt.time().frameCount;
            tilesGone = true;
            for (ObjectHandle h : tiles) tilesGone = tilesGone && !rt.get(h);
        }));
    };
    frames(2);
    EXPECT_EQ(beforeFlush, 3u) << "destroy waits for the flush";
    EXPECT_EQ(endFrame, 2) << "an end-of-frame wait ends in the frame it began";
    EXPECT_EQ(atEnd, 0u);
    EXPECT_TRUE(tilesGone);
}

// --- Time scale ---------------------------------------------------------------------

struct ScaleCase {
    const char* name;
    float scale;
    // Frames (of 0.25 s) after which each half-second wait ends; -1: not within 6.
    long long scaledWait, unscaledWait, delayedDestroy;
};

class TimeScale : public CoreTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimeScale, ScalesWaitsAndDelayedDestroysButNotUnscaledWaits) {
    const ScaleCase& c = GetParam();
    Probe& owner = spawnProbe(rt, "Owner", &log);
    Probe& victim = spawnProbe(rt, "Victim", &log);
    ObjectHandle vh = victim.gameObject().handle();
    long long scaled = -1, unscaled = -1, destroyed = -1;
    // Set before the first frame, so the whole of each wait runs at this scale.
    rt.setTimeScale(c.scale);
    owner.startRoutine(recordFrameAfter(engine::WaitSeconds{0.5f}, &scaled));
    owner.startRoutine(recordFrameAfter(engine::WaitUnscaledSeconds{0.5f}, &unscaled));
    rt.destroy(victim.gameObject(), 0.5f);
    for (int i = 0; i < 6; ++i) {
        frames(1);
        // Keeps the first frame after which the handle reads empty; later frames do not overwrite
        // it.
        if (destroyed < 0 && !rt.get(vh)) destroyed = frameNow();
    }
    EXPECT_EQ(scaled, c.scaledWait);
    EXPECT_EQ(unscaled, c.unscaledWait);
    EXPECT_EQ(destroyed, c.delayedDestroy);
    EXPECT_FLOAT_EQ(rt.time().deltaTime, kDt * c.scale);
    EXPECT_FLOAT_EQ(rt.time().unscaledDeltaTime, kDt);
    // At scale 2 this is 6 * 0.25 * 2 = 3 s of game time, against 1.5 s unscaled.
    EXPECT_DOUBLE_EQ(rt.time().time, 6 * kDt * c.scale);
    EXPECT_DOUBLE_EQ(rt.time().unscaledTime, 6 * kDt);
    EXPECT_FLOAT_EQ(rt.time().timeSinceLevelLoad, 6 * kDt * c.scale);
}

// At scale 0.5 a frame adds 0.125 s of game time, so half a second takes 4 frames; at scale 2 it
// adds 0.5 s and takes 1. The unscaled wait takes 2 frames in each row.
INSTANTIATE_TEST_SUITE_P(FrameOrder, TimeScale,
                         ::testing::Values(ScaleCase{"Normal", 1.f, 2, 2, 2}, ScaleCase{"Half", 0.5f, 4, 2, 4},
                                           ScaleCase{"Double", 2.f, 1, 2, 1}, ScaleCase{"Paused", 0.f, -1, 2, -1}),
                         CaseName());

TEST_F(FrameOrder, PausedWaitsAndDestroysGoOnWhereTheyStoppedOnResume) {
    Probe& owner = spawnProbe(rt, "Owner", &log);
    Probe& victim = spawnProbe(rt, "Victim", &log);
    ObjectHandle vh = victim.gameObject().handle();
    long long scaled = -1;
    owner.startRoutine(recordFrameAfter(engine::WaitSeconds{0.5f}, &scaled));
    rt.destroy(victim.gameObject(), 0.5f);
    frames(1);  // 0.25 s of the half second
    rt.setTimeScale(0.f);
    frames(20);
    EXPECT_EQ(scaled, -1);
    EXPECT_NE(rt.get(vh), nullptr);
    rt.setTimeScale(1.f);
    frames(1);  // the other 0.25 s
    // Frames are still counted while paused: 1 before the pause, 20 during it and 1 after make 22.
    EXPECT_EQ(scaled, 22);
    EXPECT_EQ(rt.get(vh), nullptr);
}

TEST_F(FrameOrder, ALongFrameCountsAsAThirdOfASecondAndBadDeltasAsNone) {
    rt.frame(5.f);
    EXPECT_FLOAT_EQ(rt.time().deltaTime, engine::Time::kMaxDeltaTime);
    EXPECT_FLOAT_EQ(rt.time().unscaledDeltaTime, engine::Time::kMaxDeltaTime);
    for (float bad : {-1.f, std::numeric_limits<float>::quiet_NaN()}) {
        rt.frame(bad);
        EXPECT_EQ(rt.time().deltaTime, 0.f);
        EXPECT_EQ(rt.time().unscaledDeltaTime, 0.f);
    }
    // The two bad deltas add no time, so the total stays at the one clamped step, yet both count
    // as frames: 1 + 2 = 3.
    EXPECT_DOUBLE_EQ(rt.time().time, engine::Time::kMaxDeltaTime);
    EXPECT_EQ(rt.time().frameCount, 3);
}
