/*
 * Checks when a runtime calls component hooks, when objects, components and scenes really go away,
 * and what handles, references and searches return meanwhile. Probes write each hook to the
 * fixture's log under their own name, and the tests compare the whole log or the positions of
 * entries in it. Many expectations rest on one split: activation hooks run inside the call that
 * causes them, while start, update and requested destroys wait for a frame. Tables of cases supply
 * a setup and the expected result to one shared test body. Setup must therefore happen before the
 * frames that observe it, and the log is often cleared in between.
 */
#include <functional>
#include <string>
#include <vector>

#include "CoreTest.h"
#include "PhaseHook.h"
#include "Probe.h"
#include "TestRoutines.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

using engine::FramePhase;
using engine::GameObject;
using engine::ObjectHandle;
using engine::Runtime;
using HookLog = std::vector<std::string>;

class Lifecycle : public CoreTest {};

// --- Created, enabled, started ------------------------------------------------------

TEST_F(Lifecycle, HooksRunCreatedEnabledStartedAndStartSeesTheCallersSetup) {
    Probe& p = spawnProbe(rt, "P", &log);
    EXPECT_EQ(log, (HookLog{"P.create", "P.enable"}));  // inside addComponent
    // Create and enable have already run by now, but start waits for the first frame and so sees
    // this flag.
    p.configured = true;  // what a loader does right after instantiating
    frames(2);
    EXPECT_EQ(log, (HookLog{"P.create", "P.enable", "P.start", "P.update@1", "P.update@2"}));
    EXPECT_TRUE(p.startSawConfigured);
}

TEST_F(Lifecycle, ABuiltTreeRunsItsHooksInTreeOrderOnceTheBuildCloses) {
    bool rootSawChild = false;
    rt.beginBuild();
    GameObject& root = rt.createObject("Root");
    Probe& rootProbe = root.addComponent<Probe>("Root", &log);
    // The hook can be set after addComponent only because the open build holds onCreate back.
    // Outside a build it would have run inside addComponent, before this assignment.
    rootProbe.onCreateDo = [&](Probe& self) { rootSawChild = self.gameObject().find("Child") != nullptr; };
    GameObject& child = rt.createObject("Child", &root);
    Probe& childProbe = child.addComponent<Probe>("Child", &log);
    EXPECT_TRUE(log.empty()) << "no hook may run on a half-built tree";

    // Closing the build walks the tree parent first and gives each object its create and enable
    // before going on to the next. Start works differently: in the frame below, both starts come
    // before the first update.
    rt.endBuild(root);
    EXPECT_EQ(log, (HookLog{"Root.create", "Root.enable", "Child.create", "Child.enable"}));
    EXPECT_TRUE(rootSawChild) << "the whole tree exists before the first onCreate";

    childProbe.configured = true;
    frames(1);
    EXPECT_EQ(log, (HookLog{"Root.create", "Root.enable", "Child.create", "Child.enable", "Root.start",
                            "Child.start", "Root.update@1", "Child.update@1"}));
    EXPECT_TRUE(childProbe.startSawConfigured);
}

// Each case makes an object whose probe "P" is about to change state and returns the call
// that changes it; the hook must have run by the time that call returns.
struct ActivationCase {
    const char* name;
    // Runs the setup at once and returns the call to be tested. That call refers to objects by
    // reference, which works because the runtime owns them and they live on after the setup has
    // returned.
    std::function<std::function<void()>(Runtime&, HookLog*)> arrange;
    HookLog expected;
};

class Activation : public CoreTest, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(Activation, RunsItsHookInsideTheCall) {
    std::function<void()> act = GetParam().arrange(rt, &log);
    // One frame lets a probe that is already active start and update. Clearing the log afterwards
    // leaves only the hooks that the tested call runs itself, which is why no row expects a start:
    // that would come with a later frame.
    frames(1);
    log.clear();
    act();
    EXPECT_EQ(log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lifecycle, Activation,
    ::testing::Values(
        ActivationCase{"ObjectSwitchedOn",
                       [](Runtime& rt, HookLog* log) {
                           GameObject& o = rt.createObject("O");
                           o.setActive(false);
                           o.addComponent<Probe>("P", log);
                           return std::function<void()>([&o] { o.setActive(true); });
                       },
                       {"P.create", "P.enable"}},
        ActivationCase{"ParentSwitchedOn",
                       [](Runtime& rt, HookLog* log) {
                           GameObject& parent = rt.createObject("Parent");
                           parent.setActive(false);
                           // The probe's own object is switched on here; only the parent being off
                           // holds back its create and enable.
                           spawnProbe(rt, "P", log, &parent);
                           return std::function<void()>([&parent] { parent.setActive(true); });
                       },
                       {"P.create", "P.enable"}},
        ActivationCase{"MovedUnderAnActiveParent",
                       [](Runtime& rt, HookLog* log) {
                           GameObject& off = rt.createObject("Off");
                           off.setActive(false);
                           GameObject& on = rt.createObject("On");
                           Probe& p = spawnProbe(rt, "P", log, &off);
                           // The moved object was not switched off itself. It becomes active for
                           // the first time because its new parent is active, so it gets create as
                           // well as enable.
                           return std::function<void()>([&p, &on] { p.gameObject().setParent(&on); });
                       },
                       {"P.create", "P.enable"}},
        ActivationCase{"ComponentEnabledAgain",
                       [](Runtime& rt, HookLog* log) {
                           Probe& p = spawnProbe(rt, "P", log);
                           // The probe was created and enabled when it was spawned, so switching
                           // it back on gives an enable without a second create.
                           p.setEnabled(false);
                           return std::function<void()>([&p] { p.setEnabled(true); });
                       },
                       {"P.enable"}},
        ActivationCase{"ObjectSwitchedOff",
                       [](Runtime& rt, HookLog* log) {
                           Probe& p = spawnProbe(rt, "P", log);
                           return std::function<void()>([&p] { p.gameObject().setActive(false); });
                       },
                       {"P.disable"}},
        ActivationCase{"ParentSwitchedOff",
                       [](Runtime& rt, HookLog* log) {
                           GameObject& parent = rt.createObject("Parent");
                           spawnProbe(rt, "P", log, &parent);
                           return std::function<void()>([&parent] { parent.setActive(false); });
                       },
                       {"P.disable"}}),
    CaseName());

// --- Objects made during a frame ------------------------------------------------------

// Where, in frame 2, a new object is made.
struct SpawnCase {
    const char* name;
    // Called before frame 1 to arrange that spawn runs at the wanted point of frame 2. The setup
    // has to copy spawn into its hook, system or routine, since the parameter is gone by the time
    // the frames run.
    std::function<void(Runtime&, Probe& host, std::function<void()> spawn)> arrange;
};

class SpawnDuringFrame : public CoreTest, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(SpawnDuringFrame, FirstUpdatesOnTheNextFrame) {
    Probe* spawned = nullptr;
    // The flag is set after spawnProbe has returned, so the later check on startSawConfigured also
    // shows that start did not run inside the spawning call, wherever in the frame that call was
    // made.
    auto spawn = [this, &spawned] {
        spawned = &spawnProbe(rt, "New", &log);
        spawned->configured = true;
    };
    Probe& host = spawnProbe(rt, "Host", &log);
    GetParam().arrange(rt, host, spawn);

    frames(2);
    ASSERT_NE(spawned, nullptr);
    // After frame 2 the new object has been enabled but has neither started nor updated. This
    // holds even for a spawn in the Input phase, which comes ahead of the same frame's updates.
    EXPECT_NE(at("New.enable"), -1);
    EXPECT_EQ(spawned->updates, 0);
    EXPECT_EQ(spawned->startFrame, -1);

    frames(1);
    // Start and the first update both fall in frame 3, with start logged first.
    EXPECT_EQ(spawned->startFrame, 3);
    EXPECT_EQ(spawned->firstUpdateFrame, 3);
    EXPECT_TRUE(spawned->startSawConfigured);
    EXPECT_LT(at("New.start"), at("New.update@3"));
}

namespace {
// A system in one phase that spawns on frame 2.
SpawnCase inPhase(const char* name, FramePhase phase) {
    // The phase and the spawn function are captured by value because the system's callback runs
    // long after this setup has returned.
    return {name, [phase](Runtime& rt, Probe&, std::function<void()> spawn) {
                rt.addSystem<PhaseHook>({phase}, [spawn](FramePhase, Runtime& r) {
                    if (r.time().frameCount == 2) spawn();
                });
            }};
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Lifecycle, SpawnDuringFrame,
    ::testing::Values(
        inPhase("InputPhase", FramePhase::Input), inPhase("UiEventsPhase", FramePhase::UiEvents),
        inPhase("PhysicsPhase", FramePhase::Physics), inPhase("LatePhase", FramePhase::Late),
        inPhase("FlushPhase", FramePhase::Flush), inPhase("EndOfFramePhase", FramePhase::EndOfFrame),
        SpawnCase{"ComponentUpdate",
                  [](Runtime&, Probe& host, std::function<void()> spawn) {
                      host.onUpdateDo = [spawn](Probe& self) {
                          if (self.frameNow() == 2) spawn();
                      };
                  }},
        SpawnCase{"ComponentStart",
                  [](Runtime& rt, Probe&, std::function<void()> spawn) {
                      // A probe made in frame 1 starts in frame 2 and spawns from onStart.
                      rt.addSystem<PhaseHook>({FramePhase::Late}, [spawn](FramePhase, Runtime& r) {
                          if (r.time().frameCount != 1) return;
                          // Made in the Late phase of frame 1, too late to start there, so the
                          // start hook set on the next line is in place before it is needed in
                          // frame 2.
                          Probe& late = spawnProbe(r, "Starter", nullptr);
                          late.onStartDo = [spawn](Probe&) { spawn(); };
                      });
                  }},
        SpawnCase{"Routine",
                  [](Runtime&, Probe& host, std::function<void()> spawn) {
                      // Started before frame 1, so the count of two frames ends in frame 2.
                      host.startRoutine(afterFrames(2, spawn));
                  }},
        SpawnCase{"EndOfFrameWait",
                  [](Runtime&, Probe& host, std::function<void()> spawn) {
                      // The outer wait ends in frame 2 and begins an end-of-frame wait there. That
                      // one ends in the same frame, so the spawn happens at the end of frame 2,
                      // after the flush.
                      host.startRoutine(afterFrames(2, [&host, spawn] { host.startRoutine(atEndOfFrame(spawn)); }));
                  }},
        SpawnCase{"DestroyHookAtTheFlush",
                  [](Runtime& rt, Probe& host, std::function<void()> spawn) {
                      Probe& doomed = spawnProbe(rt, "Doomed", nullptr);
                      // The request is made in the update of frame 2, but this hook runs at that
                      // frame's flush, so the new object is made while the runtime is in the
                      // middle of removing another.
                      doomed.onDestroyDo = [spawn](Probe&) { spawn(); };
                      host.onUpdateDo = [&rt, &doomed](Probe& self) {
                          if (self.frameNow() == 2) rt.destroy(doomed.gameObject());
                      };
                  }}),
    CaseName());

// --- Inactive objects ------------------------------------------------------------------

TEST_F(Lifecycle, AnInactiveObjectsComponentsAreCreatedOnlyWhenItIsFirstActive) {
    GameObject& o = rt.createObject("O");
    o.setActive(false);
    Probe& p = o.addComponent<Probe>("O", &log);
    // The child is switched on itself, yet it gets no hooks while its parent is off.
    spawnProbe(rt, "C", &log, &o);
    frames(3);
    EXPECT_TRUE(log.empty()) << "nothing runs on an object that was never active";

    o.setActive(true);
    EXPECT_EQ(log, (HookLog{"O.create", "O.enable", "C.create", "C.enable"}));
    frames(1);
    // The three frames spent inactive still counted, so the first start falls in frame 4.
    EXPECT_EQ(p.startFrame, 4);

    // Created and started once: a second activation only enables.
    log.clear();
    o.setActive(false);
    o.setActive(true);
    frames(1);
    // The disables and enables come from the two calls, parent before child each time. Frame 5
    // then adds updates and no start, because start is not repeated.
    EXPECT_EQ(log, (HookLog{"O.disable", "C.disable", "O.enable", "C.enable", "O.update@5", "C.update@5"}));
}

TEST_F(Lifecycle, ADisabledComponentIsCreatedButNeverEnabledOrStarted) {
    // The build keeps hooks back until the probe has been disabled. Without it, addComponent on an
    // active object would run create and enable at once, and there would be no disabled component
    // to look at.
    rt.beginBuild();
    GameObject& o = rt.createObject("O");
    Probe& p = o.addComponent<Probe>("P", &log);
    p.setEnabled(false);
    rt.endBuild(o);
    frames(2);
    // Create depends on the object being active and not on the component being enabled, so it runs
    // when the build closes. Enable and start wait for setEnabled, and here that puts start in
    // frame 3.
    EXPECT_EQ(log, (HookLog{"P.create"}));
    p.setEnabled(true);
    frames(1);
    EXPECT_EQ(log, (HookLog{"P.create", "P.enable", "P.start", "P.update@3"}));
}

TEST_F(Lifecycle, AnObjectThatWasNeverActiveIsDestroyedWithoutHooks) {
    GameObject& o = rt.createObject("O");
    o.setActive(false);
    o.addComponent<Probe>("O", &log);
    ObjectHandle h = o.handle();
    rt.destroy(o);
    frames(1);
    EXPECT_EQ(rt.get(h), nullptr);
    // Destroy is paired with create: a probe that was not created gets no destroy hook either,
    // although its object is removed and its handle reads empty.
    EXPECT_TRUE(log.empty());
}

// --- Deferred destroy ---------------------------------------------------------------

// A request made during the given frame's update (0: before the first frame).
struct DestroyRequest {
    long long frame;
    float delay;
};
struct DestroyTimingCase {
    const char* name;
    std::vector<DestroyRequest> requests;
    // A request in frame 1 is made at 0.25 s, so a delay of 0.5 falls due at 0.75 s, the flush of
    // frame 3, while 0.1 falls due at 0.35 s and waits for frame 2, at 0.5 s. Of several requests
    // the earliest deadline wins: 1 s asked in frame 1 means 1.25 s, 0.25 s asked in frame 2 means
    // 0.75 s, so the object goes in frame 3.
    long long flushFrame;  // the frame whose flush removes the object
};

class DestroyTiming : public CoreTest, public ::testing::WithParamInterface<DestroyTimingCase> {};

TEST_P(DestroyTiming, TakesEffectAtTheFlushOfTheRightFrame) {
    const auto& requests = GetParam().requests;
    Probe& victim = spawnProbe(rt, "Victim", &log);
    ObjectHandle h = victim.gameObject().handle();
    for (const DestroyRequest& r : requests)
        if (r.frame == 0) rt.destroy(victim.gameObject(), r.delay);
    // The victim makes its own later requests, in list order, during its update. Two requests with
    // the same frame number are therefore made in the same update, one right after the other.
    victim.onUpdateDo = [&](Probe& self) {
        for (const DestroyRequest& r : requests)
            if (r.frame == self.frameNow()) rt.destroy(self.gameObject(), r.delay);
    };
    long long lastFoundBeforeFlush = -1, goneAfterFlush = -1;
    // The system is called after the phase's own work, so its Late call looks just before the
    // removal and its Flush call just after it. One value keeps the last frame in which the object
    // was found, the other the first in which it was gone, and both must name the same frame.
    rt.addSystem<PhaseHook>({FramePhase::Late, FramePhase::Flush}, [&](FramePhase phase, Runtime& r) {
        bool found = r.find("Victim") != nullptr;
        if (phase == FramePhase::Late && found) lastFoundBeforeFlush = r.time().frameCount;
        if (phase == FramePhase::Flush && !found && goneAfterFlush < 0) goneAfterFlush = r.time().frameCount;
    });

    // The expected flush is in frame 3 at the latest, so the extra frames would show a removal
    // that came late or a second destroy hook.
    frames(8);
    long long f = GetParam().flushFrame;
    EXPECT_EQ(goneAfterFlush, f);
    EXPECT_EQ(lastFoundBeforeFlush, f) << "it can be found until the flush";
    EXPECT_EQ(rt.get(h), nullptr);
    // The object still updates in the frame whose flush removes it, and not in the frame after.
    EXPECT_NE(at("Victim.update@" + std::to_string(f)), -1);
    EXPECT_EQ(at("Victim.update@" + std::to_string(f + 1)), -1);
    EXPECT_EQ(count("Victim.destroy"), 1);
}

// Frames last 0.25 s: the first frame ends at 0.25 s of game time.
INSTANTIATE_TEST_SUITE_P(
    Lifecycle, DestroyTiming,
    ::testing::Values(DestroyTimingCase{"NoDelay", {{1, 0.f}}, 1},
                      DestroyTimingCase{"HalfASecond", {{1, 0.5f}}, 3},
                      DestroyTimingCase{"LessThanAFrame", {{1, 0.1f}}, 2},
                      DestroyTimingCase{"BeforeTheFirstFrame", {{0, 0.5f}}, 2},
                      DestroyTimingCase{"NegativeDelayCountsAsNone", {{2, -1.f}}, 2},
                      DestroyTimingCase{"ShorterSecondRequestWins", {{1, 1.f}, {1, 0.5f}}, 3},
                      DestroyTimingCase{"LongerSecondRequestDoesNotPostpone", {{1, 0.5f}, {1, 1.f}}, 3},
                      DestroyTimingCase{"LaterFramesEarlierDeadlineWins", {{1, 1.f}, {2, 0.25f}}, 3},
                      DestroyTimingCase{"EarlierFramesDeadlineStands", {{1, 0.5f}, {2, 1.f}}, 3}),
    CaseName());

TEST_F(Lifecycle, DestroyTakesTheSubtreeAtTheFlushDisablingThenDestroying) {
    Probe& parent = spawnProbe(rt, "Parent", &log);
    GameObject& p = parent.gameObject();
    Probe& child = spawnProbe(rt, "Child", &log, &p);
    Probe& grandchild = spawnProbe(rt, "Grandchild", &log, &child.gameObject());
    Probe& off = p.addComponent<Probe>("Off", &log);  // switched off: destroyed, not disabled
    off.setEnabled(false);
    GameObject& asleep = rt.createObject("Asleep", &p);  // never active: no hook at all
    // Switched off before the probe is added, so that probe gets no create and later no destroy.
    asleep.setActive(false);
    asleep.addComponent<Probe>("Asleep", &log);
    std::vector<ObjectHandle> handles{p.handle(), child.gameObject().handle(),
                                      grandchild.gameObject().handle(), asleep.handle()};
    engine::Ref<Probe> ref(&grandchild);
    frames(1);

    // Cleared after Off was disabled by hand above, so the check below that it has no disable
    // entry looks at the destroy alone.
    log.clear();
    rt.destroy(p);
    EXPECT_TRUE(log.empty()) << "destroy is a request";
    // Until the flush the tree is whole: a grandchild of the object to be destroyed can still be
    // found by name.
    EXPECT_EQ(rt.find("Grandchild"), &grandchild.gameObject());
    frames(1);

    const std::vector<std::string> live{"Parent", "Child", "Grandchild"};
    // Holds the earliest destroy position seen so far. It starts with the parent's and can only
    // get smaller as the loop goes through the names, so a child's disable is compared with its
    // parent's destroy and not just with its own.
    long firstDestroy = at("Parent.destroy");
    for (const std::string& name : live) {
        SCOPED_TRACE(name);
        EXPECT_NE(at(name + ".update@2"), -1) << "updated in the frame of the flush";
        EXPECT_EQ(count(name + ".disable"), 1);
        EXPECT_EQ(count(name + ".destroy"), 1);
        EXPECT_LT(at(name + ".disable"), firstDestroy) << "every disable comes before the destroys";
        firstDestroy = std::min(firstDestroy, at(name + ".destroy"));
    }
    EXPECT_EQ(count("Off.disable"), 0);
    EXPECT_EQ(count("Off.destroy"), 1);
    // Searching backwards from position 0 can match only at the start of the entry, so this is a
    // test for the prefix.
    for (const std::string& e : log) EXPECT_EQ(e.rfind("Asleep.", 0), std::string::npos) << e;
    EXPECT_FALSE(anyHookAfterDestroy());

    for (ObjectHandle h : handles) EXPECT_EQ(rt.get(h), nullptr);
    EXPECT_FALSE(ref);
    EXPECT_EQ(rt.find("Grandchild"), nullptr);
    // The parent was the only root, so taking its subtree away leaves no roots at all.
    EXPECT_TRUE(rt.roots().empty());
}

TEST_F(Lifecycle, DestroyingAChildLeavesItsParent) {
    Probe& parent = spawnProbe(rt, "Parent", &log);
    GameObject& p = parent.gameObject();
    GameObject& a = rt.createObject("A", &p);
    // Only the handle is kept, since B is removed along with its parent and a reference to it
    // would then dangle.
    ObjectHandle bh = rt.createObject("B", &p).handle();
    GameObject& c = rt.createObject("C", &p);
    rt.destroy(a, 0.25f);
    rt.destroy(p, 0.75f);  // B goes with it; C is moved out in time and survives
    // Moved after the destroy of the parent was requested. The subtree is taken as it stands at
    // the flush, not as it stood at the request, so C is no longer part of it.
    c.setParent(nullptr);
    frames(1);
    // A was due at 0.25 s and went in frame 1, and C has moved out, which leaves B as the first
    // and only child. The parent is due at 0.75 s and goes in frame 3, the second of the two
    // frames below.
    EXPECT_EQ(p.childCount(), 1u);
    EXPECT_EQ(p.child(0), rt.get(bh));
    frames(2);
    EXPECT_EQ(count("Parent.destroy"), 1);
    EXPECT_EQ(rt.get(bh), nullptr);
    EXPECT_EQ(rt.find("C"), &c);
    EXPECT_FALSE(anyHookAfterDestroy());
}

// --- Handles -----------------------------------------------------------------------

struct HandleCase {
    const char* name;
    std::function<void(Runtime&, GameObject& parent, GameObject& child, Probe& probe)> act;
    int framesAfter;
    // The component's reference has its own flag because it can read empty while the object that
    // held the component is still alive.
    bool parentAlive, childAlive, refAlive;
};

class Handles : public CoreTest, public ::testing::WithParamInterface<HandleCase> {};

TEST_P(Handles, ReadEmptyOnceTheirTargetIsGone) {
    const HandleCase& c = GetParam();
    GameObject& parent = rt.createObject("Parent");
    Probe& probe = spawnProbe(rt, "Child", &log, &parent);
    GameObject& child = probe.gameObject();
    ObjectHandle ph = parent.handle(), ch = child.handle();
    engine::Ref<Probe> ref(&probe);
    frames(1);
    // From here on the child and the probe may be gone, so the checks go through the handles and
    // the reference and do not touch the objects.
    c.act(rt, parent, child, probe);
    frames(c.framesAfter);
    EXPECT_EQ(rt.get(ph) != nullptr, c.parentAlive);
    EXPECT_EQ(rt.registry().isAlive(ch), c.childAlive);
    EXPECT_EQ(static_cast<bool>(ref), c.refAlive);
    EXPECT_EQ(ref.get() != nullptr, c.refAlive);
    EXPECT_FALSE(anyHookAfterDestroy());
}

// With 0 frames the checks run before any flush: a plain destroy leaves everything alive, while
// destroyNow has already emptied the handles. Destroying the parent takes the child and its probe
// along. Removing just the component leaves both objects, and switching the parent off leaves all
// three targets readable.
INSTANTIATE_TEST_SUITE_P(
    Lifecycle, Handles,
    ::testing::Values(
        HandleCase{"DestroyBeforeTheFlush", [](Runtime& rt, GameObject&, GameObject& c, Probe&) { rt.destroy(c); },
                   0, true, true, true},
        HandleCase{"DestroyAfterTheFlush", [](Runtime& rt, GameObject&, GameObject& c, Probe&) { rt.destroy(c); },
                   1, true, false, false},
        HandleCase{"DestroyByHandle",
                   [](Runtime& rt, GameObject&, GameObject& c, Probe&) { rt.destroy(c.handle()); }, 1, true,
                   false, false},
        HandleCase{"DestroyNow", [](Runtime& rt, GameObject&, GameObject& c, Probe&) { rt.destroyNow(c); }, 0,
                   true, false, false},
        HandleCase{"DestroyTheParent", [](Runtime& rt, GameObject& p, GameObject&, Probe&) { rt.destroy(p); }, 1,
                   false, false, false},
        HandleCase{"DestroyNowTheParent",
                   [](Runtime& rt, GameObject& p, GameObject&, Probe&) { rt.destroyNow(p); }, 0, false, false,
                   false},
        HandleCase{"RemoveTheComponentBeforeTheFlush",
                   [](Runtime& rt, GameObject&, GameObject&, Probe& pr) { rt.destroyComponent(pr); }, 0, true,
                   true, true},
        HandleCase{"RemoveTheComponent",
                   [](Runtime& rt, GameObject&, GameObject&, Probe& pr) { rt.destroyComponent(pr); }, 1, true,
                   true, false},
        HandleCase{"SwitchOffIsNotDestroy",
                   [](Runtime&, GameObject& p, GameObject&, Probe&) { p.setActive(false); }, 1, true, true,
                   true}),
    CaseName());

TEST_F(Lifecycle, AStaleHandleStaysEmptyWhenItsSlotIsReused) {
    GameObject& a = rt.createObject("A");
    ObjectHandle old = a.handle();
    rt.destroyNow(a);
    GameObject& b = rt.createObject("B");
    // With equal indexes, the index alone cannot tell the two handles apart. The old one must read
    // empty because of something else that it carries.
    EXPECT_EQ(b.handle().index, old.index) << "the test needs the slot to be reused";
    EXPECT_EQ(rt.get(old), nullptr);
    rt.destroy(old);  // a request through the stale handle must not reach the new object
    frames(1);
    EXPECT_EQ(rt.get(b.handle()), &b);
    // A handle or reference that was made without a target reads empty, just like one whose target
    // is gone.
    EXPECT_EQ(rt.get(ObjectHandle{}), nullptr);
    EXPECT_FALSE(engine::Ref<Probe>{});
}

// A component reference is told from its successor by serial, even when the successor is
// added to the same object at the very address the removed one had.
TEST_F(Lifecycle, AStaleComponentRefStaysEmptyWhenANewComponentTakesItsAddress) {
    struct Marker : engine::Component {};
    GameObject& o = rt.createObject("O");
    Marker& first = o.addComponent<Marker>();
    // Kept as a plain address for the comparison below, because the component itself must not be
    // used once it has been freed.
    const void* address = &first;
    engine::Ref<Marker> old(&first);
    rt.destroyComponent(first);
    frames(1);  // removed at the flush, freed at the end of the frame
    Marker& second = o.addComponent<Marker>();
    // AddressSanitizer keeps freed memory out of reuse for a while, so only the ordinary
    // build can show this.
    if (static_cast<const void*>(&second) != address) GTEST_SKIP() << "the allocator did not reuse the address";
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_EQ(engine::Ref<Marker>(&second).get(), &second);
}

TEST_F(Lifecycle, RemovingAComponentDisablesAndDestroysItOnceEvenWhenItsHookDestroysTheObject) {
    Probe& p = spawnProbe(rt, "P", &log);
    GameObject& o = p.gameObject();
    ObjectHandle h = o.handle();
    // The component's removal runs this hook, and the hook destroys the whole object on the spot,
    // so two teardowns meet on the same probe. Each must notice the other, or P would be disabled
    // or destroyed twice.
    p.onDisableDo = [this, &o](Probe&) { rt.destroyNow(o); };
    frames(1);
    rt.destroyComponent(p);
    frames(1);
    EXPECT_EQ(count("P.disable"), 1);
    EXPECT_EQ(count("P.destroy"), 1);
    EXPECT_EQ(rt.get(h), nullptr);
    EXPECT_FALSE(anyHookAfterDestroy());
}

// --- Find --------------------------------------------------------------------------

// Root
//  +- Panel            tag Menu
//  |   +- Button       tag Enemy
//  +- Button (twin)    tag Enemy
struct FindTree {
    // The pointers refer to objects owned by the runtime. The button and its twin share both name
    // and tag, so only their paths tell them apart.
    GameObject* root;
    GameObject* panel;
    GameObject* button;
    GameObject* twin;
};

struct FindCase {
    const char* name;
    std::function<void(Runtime&, FindTree&)> arrange;
    std::function<std::string(Runtime&)> query;  // paths of what was found, comma separated
    std::string expected;
};

class Find : public CoreTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(Find, SeesActiveObjectsOnly) {
    FindTree tree{};
    tree.root = &rt.createObject("Root");
    tree.panel = &rt.createObject("Panel", tree.root);
    tree.panel->setTag("Menu");
    tree.button = &rt.createObject("Button", tree.panel);
    tree.button->setTag("Enemy");
    tree.twin = &rt.createObject("Button", tree.root);
    tree.twin->setTag("Enemy");
    // Each case first changes the finished tree and then runs its query, so every row starts from
    // the same four active objects.
    GetParam().arrange(rt, tree);
    EXPECT_EQ(GetParam().query(rt), GetParam().expected);
}

namespace {
// A search without a match gives null, which becomes an empty string here and can be compared like
// any other expected result.
std::string pathOf(const GameObject* o) { return o ? o->path() : ""; }
std::function<std::string(Runtime&)> byName(std::string n) {
    return [n](Runtime& rt) { return pathOf(rt.find(n)); };
}
std::function<std::string(Runtime&)> byTag(std::string tag) {
    return [tag](Runtime& rt) { return pathOf(rt.findWithTag(tag)); };
}
std::function<std::string(Runtime&)> allByTag(std::string tag) {
    return [tag](Runtime& rt) {
        std::string out;
        // The joined text keeps the order in which the runtime returns the objects, so the
        // expected strings check that order too.
        for (GameObject* o : rt.findAllWithTag(tag)) {
            if (!out.empty()) out += ',';
            out += o->path();
        }
        return out;
    };
}
void nothing(Runtime&, FindTree&) {}
void panelOff(Runtime&, FindTree& tree) { tree.panel->setActive(false); }
void buttonOff(Runtime&, FindTree& tree) { tree.button->setActive(false); }
void bothButtonsOff(Runtime&, FindTree& tree) {
    tree.button->setActive(false);
    tree.twin->setActive(false);
}
}  // namespace

// Searches go depth first: /Root/Panel/Button is found before /Root/Button because Panel is the
// first child, although its button lies deeper. With the panel off, a search by name or tag moves
// on to the twin, but a search by full path finds nothing, since the path names the one branch
// that is inactive.
INSTANTIATE_TEST_SUITE_P(
    Lifecycle, Find,
    ::testing::Values(
        FindCase{"NameFirstInTreeOrder", nothing, byName("Button"), "/Root/Panel/Button"},
        FindCase{"NameSkipsAnInactiveObject", buttonOff, byName("Button"), "/Root/Button"},
        FindCase{"NameSkipsTheChildOfAnInactiveParent", panelOff, byName("Button"), "/Root/Button"},
        FindCase{"NameWithNoActiveMatch", bothButtonsOff, byName("Button"), ""},
        FindCase{"InactiveRootHidesItsTree", [](Runtime&, FindTree& tree) { tree.root->setActive(false); },
                 byName("Root"), ""},
        FindCase{"Path", nothing, byName("/Root/Panel/Button"), "/Root/Panel/Button"},
        FindCase{"PathWithoutLeadingSlash", nothing, byName("Root/Panel/Button"), "/Root/Panel/Button"},
        FindCase{"PathThroughAnInactiveParent", panelOff, byName("/Root/Panel/Button"), ""},
        FindCase{"Tag", nothing, byTag("Enemy"), "/Root/Panel/Button"},
        FindCase{"TagSkipsInactive", panelOff, byTag("Enemy"), "/Root/Button"},
        FindCase{"TagWithNoActiveMatch", bothButtonsOff, byTag("Enemy"), ""},
        FindCase{"AllWithTag", nothing, allByTag("Enemy"), "/Root/Panel/Button,/Root/Button"},
        FindCase{"AllWithTagSkipsInactive", buttonOff, allByTag("Enemy"), "/Root/Button"},
        FindCase{"PendingDestroyIsStillFound", [](Runtime& rt, FindTree& tree) { rt.destroy(*tree.panel); },
                 byName("Button"), "/Root/Panel/Button"},
        FindCase{"DestroyedIsNotFound",
                 [](Runtime& rt, FindTree& tree) {
                     rt.destroy(*tree.panel);
                     // One frame lets the flush take the panel and its button, leaving the twin.
                     // The case before this one runs no frame and still finds the button.
                     rt.frame(0.25f);
                 },
                 allByTag("Enemy"), "/Root/Button"},
        FindCase{"SwitchedBackOnIsFound",
                 [](Runtime&, FindTree& tree) {
                     tree.panel->setActive(false);
                     tree.panel->setActive(true);
                 },
                 byTag("Menu"), "/Root/Panel"}),
    CaseName());

// --- Scenes ------------------------------------------------------------------------

namespace {

// Carries the scene's name from prepare to build, which is all that build needs to know.
struct NamedScene : engine::PreparedScene {
    std::string name;
};

// Builds two roots per scene, "<scene>.A" and "<scene>.B" with a child, each with a probe.
class FakeScenes : public engine::SceneProvider {
public:
    explicit FakeScenes(HookLog* log) : log_(log) {}

    // Logs the attempt before it can fail, so the log shows a read even for a missing scene.
    // Failure is a null result together with a message in error, and the load object later reports
    // that message.
    std::shared_ptr<engine::PreparedScene> prepare(const std::string& name, std::string& error) override {
        log_->push_back("prepare " + name);
        if (name == "Missing") {
            error = "no such scene";
            return nullptr;
        }
        auto scene = std::make_shared<NamedScene>();
        scene->name = name;
        return scene;
    }

    void build(Runtime& rt, const engine::PreparedScene& prepared) override {
        // The cast holds because prepare makes no other kind of prepared scene.
        const std::string& name = static_cast<const NamedScene&>(prepared).name;
        log_->push_back("build " + name);
        rt.beginBuild();
        GameObject& a = rt.createObject(name + ".A");
        a.addComponent<Probe>(name + ".A", log_);
        GameObject& b = rt.createObject(name + ".B");
        b.addComponent<Probe>(name + ".B", log_);
        spawnProbe(rt, name + ".B.Child", log_, &b);
        // Both roots are closed in one call, so no hook runs until the two trees are complete.
        // Closing them one at a time would let the hooks of A run before B was built.
        rt.endBuild(std::vector<ObjectHandle>{a.handle(), b.handle()});
    }

private:
    HookLog* log_;
};

class UnloadWatcher : public engine::FrameSystem {
public:
    explicit UnloadWatcher(HookLog* log) : log_(log) {}
    // Has to be defined but does nothing: the watcher is registered with an empty list of phases
    // and is there only for the unload notice.
    void onPhase(FramePhase, Runtime&) override {}
    void onSceneUnloaded(Runtime&) override { log_->push_back("unloaded"); }

private:
    HookLog* log_;
};

}  // namespace

TEST_F(Lifecycle, AKeptObjectSurvivesASceneSwitchThatClearsTheOldSceneBeforeBuilding) {
    FakeScenes scenes(&log);
    rt.setSceneProvider(&scenes);
    rt.addSystem<UnloadWatcher>({}, &log);
    // Opens the scene within the call, with no frame in between, so its objects can be looked up
    // right away.
    ASSERT_TRUE(rt.openScene("First"));
    EXPECT_EQ(rt.sceneName(), "First");
    Probe& kept = spawnProbe(rt, "Kept", &log);
    // Only the root of the kept tree is marked; its child is expected to stay with it.
    kept.gameObject().keepAcrossScenes();
    spawnProbe(rt, "Kept.Child", &log, &kept.gameObject());
    std::vector<ObjectHandle> old;
    for (const char* n : {"First.A", "First.B", "First.B.Child"}) old.push_back(rt.find(n)->handle());

    auto* firstA = rt.find("First.A")->getComponent<Probe>();
    // The request comes from a component of the very scene that is to be unloaded, during its own
    // update. The switch therefore has to wait until the updates are over, but it still happens
    // within frame 2.
    firstA->onUpdateDo = [this](Probe& self) {
        if (self.frameNow() == 2) rt.loadScene("Second");
    };
    frames(1);
    // Leaves out the entries from opening the first scene and from frame 1, so the positions below
    // all belong to the frame of the switch.
    log.clear();
    frames(1);

    // The old scene is gone, disabled then destroyed, before the new one is built.
    long build = at("build Second");
    ASSERT_NE(build, -1);
    EXPECT_LT(at("unloaded"), build);
    for (const char* n : {"First.A", "First.B", "First.B.Child"}) {
        SCOPED_TRACE(n);
        EXPECT_LT(at(std::string(n) + ".disable"), at(std::string(n) + ".destroy"));
        // Together with the check on the build this gives the full order: disable, destroy, the
        // unload notice, the build, and then the hooks of the new scene.
        EXPECT_LT(at(std::string(n) + ".destroy"), at("unloaded"));
    }
    for (ObjectHandle h : old) EXPECT_EQ(rt.get(h), nullptr);
    EXPECT_LT(build, at("Second.A.create"));
    for (const char* hook : {"Kept.disable", "Kept.destroy", "Kept.Child.disable", "Kept.Child.destroy"})
        EXPECT_EQ(count(hook), 0) << hook;
    EXPECT_EQ(rt.find("Kept"), &kept.gameObject());
    EXPECT_NE(rt.find("Kept/Kept.Child"), nullptr);
    EXPECT_EQ(rt.sceneName(), "Second");
    // The clock of the level restarts at zero with the switch and shows exactly one step after the
    // next frame, while the frame count runs on from 2 to 3.
    EXPECT_EQ(rt.time().timeSinceLevelLoad, 0.f);

    frames(1);
    EXPECT_NE(at("Second.B.Child.start"), -1);
    EXPECT_NE(at("Second.A.update@3"), -1) << "the new scene first updates on the next frame";
    EXPECT_NE(at("Kept.update@3"), -1);
    EXPECT_EQ(rt.time().timeSinceLevelLoad, kDt);
    EXPECT_EQ(kept.destroys, 0);
    EXPECT_FALSE(anyHookAfterDestroy());
}

TEST_F(Lifecycle, ASceneThatCannotBeReadLeavesTheCurrentOneWithOneLogLine) {
    FakeScenes scenes(&log);
    rt.setSceneProvider(&scenes);
    ASSERT_TRUE(rt.openScene("First"));
    frames(1);
    log.clear();
    // The returned object outlives the failed attempt and carries its outcome. A load that is done
    // has finished, not necessarily succeeded, so failed has to be read as well.
    auto load = rt.loadScene("Missing");
    frames(1);
    EXPECT_TRUE(load->done);
    EXPECT_TRUE(load->failed);
    EXPECT_EQ(load->error, "no such scene");
    // The fixture emptied the diagnostic log before the test, so this one line comes from the
    // failed load, and it names the scene.
    ASSERT_EQ(engine::Log::lines().size(), 1u);
    EXPECT_NE(engine::Log::lines()[0].find("Missing"), std::string::npos);
    EXPECT_EQ(rt.sceneName(), "First");
    EXPECT_NE(rt.find("First.B.Child"), nullptr);
    EXPECT_EQ(count("First.A.destroy"), 0);
}

TEST_F(Lifecycle, AnAsynchronousLoadReadsOnTheNextFrameAndSwitchesOnTheFrameAfter) {
    FakeScenes scenes(&log);
    rt.setSceneProvider(&scenes);
    ASSERT_TRUE(rt.openScene("First"));
    std::shared_ptr<engine::SceneLoad> load;
    rt.addSystem<PhaseHook>({FramePhase::Update}, [&load](FramePhase, Runtime& r) {
        // Asked for in the Update phase of frame 2. Unlike loadScene, which reads and switches
        // within the frame of the request, this spreads the work over the next two frames.
        if (r.time().frameCount == 2) load = r.loadSceneAsync("Second");
    });
    frames(2);  // requested in frame 2
    ASSERT_TRUE(load);
    EXPECT_EQ(at("prepare Second"), -1);
    EXPECT_FALSE(load->done);
    frames(1);  // frame 3: read
    EXPECT_NE(at("prepare Second"), -1);
    // The value for a scene that has been read but not yet switched to; the old scene is still
    // current and its objects can still be found.
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_EQ(rt.sceneName(), "First");
    EXPECT_NE(rt.find("First.A"), nullptr);
    frames(1);  // frame 4: switched
    EXPECT_TRUE(load->done);
    EXPECT_FALSE(load->failed);
    EXPECT_EQ(rt.sceneName(), "Second");
    EXPECT_EQ(rt.find("First.A"), nullptr);
    EXPECT_NE(rt.find("Second.A"), nullptr);
}
