/*
 * Builds objects from JSON templates and plays the TweenAnimation components on them, checking
 * transforms, colours, events and step counts. `make` parses the text against the registry, keeps
 * the definition in the fixture and instantiates it in the runtime, after which `frames` moves
 * time on. Steps play one after another unless one is marked as joined, and their events reach
 * either StepProbe methods wired by name in the template or listeners added in code. The component
 * types have to be registered before a template is parsed, which SetUp takes care of.
 */
#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiator.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/tween/TweenAnimation.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;

namespace {

// A component the animations' events are wired to, as the factory's step listener is.
struct StepProbe : Component {
    int steps = 0;
    int done = 0;
    int rewinds = 0;
    void Step() { ++steps; }
    void Done() { ++done; }
    void Rewound() { ++rewinds; }
    // These names are what a template refers to, as in "@:StepProbe.Step", so changing one here
    // breaks the wiring in the JSON texts.
    static void describe(TypeBuilder<StepProbe>& t) {
        t.op("Step", &StepProbe::Step).op("Done", &StepProbe::Done).op("Rewound", &StepProbe::Rewound);
    }
};

// A door: the root slides up while it turns, then its leaf slides aside after a pause.
const char* kDoor = R"({"name": "Door", "components": [
  {"type": "TweenAnimation", "autoPlay": false,
   "steps": [
     {"kind": "LocalMoveY", "to": [0, 3, 0], "duration": 0.5, "ease": "Linear"},
     {"kind": "LocalRotate", "to": [0, 0, 90], "duration": 0.25, "ease": 1, "join": true},
     {"kind": "LocalMoveX", "target": "@Leaf", "to": [2, 0, 0], "duration": 0.5, "delay": 0.25,
      "ease": "Linear"}],
   "onStep": ["@:StepProbe.Step"],
   "onComplete": [{"call": "@Leaf:StepProbe.Done"}],
   "onRewind": ["@:StepProbe.Rewound"]},
  {"type": "StepProbe"}],
 "children": [{"name": "Leaf", "components": [{"type": "StepProbe"}]}]})";

class TweenAnimationTest : public tweentest::RuntimeFixture {
protected:
    void SetUp() override {
        // The override replaces the base version, so the base has to be called or the runtime
        // fixture would not be set up.
        RuntimeFixture::SetUp();
        registry.add<TweenAnimation>(TweenAnimation::kTypeName);
        registry.add<StepProbe>("StepProbe");
        registry.add<tweentest::Tint>("Tint");
    }
    // Turns every parse error into a test failure but does not stop the test, and returns null
    // when there is no definition. Callers therefore assert on the result before using it.
    GameObject* make(const char* text) {
        std::vector<std::string> errors;
        def = library.parse("Test", "Test.json", text, errors);
        for (const auto& e : errors) ADD_FAILURE() << e;
        return def ? Instantiator::instantiate(runtime, *def) : nullptr;
    }

    // Members are built in the order they are declared, so the registry has to stand before the
    // library that is built from it.
    ComponentRegistry registry;
    TemplateLibrary library{registry};
    std::shared_ptr<const TemplateDef> def;
};

}  // namespace

TEST_F(TweenAnimationTest, TemplateStepsPlayInOrderAndReportThroughWiredEvents) {
    GameObject* door = make(kDoor);
    ASSERT_TRUE(door);
    GameObject* leaf = door->find("Leaf");
    auto* anim = door->getComponent<TweenAnimation>();
    auto* probe = door->getComponent<StepProbe>();
    auto* leafProbe = leaf->getComponent<StepProbe>();
    ASSERT_TRUE(anim && probe && leafProbe);
    ASSERT_EQ(anim->steps.size(), 3u);
    // "@Leaf" in the template has been resolved to the child of this very instance.
    EXPECT_EQ(anim->steps[2].target, leaf->handle());

    frames(0.5);
    EXPECT_EQ(door->transform().localPosition().y, 0.f);  // autoPlay off: waits for play()
    anim->play();
    struct Expect { double at; float y; float angle; float leafX; int steps; int done; };
    // The rise fills 0 to 0.5 s and the joined turn 0 to 0.25 s. The leaf's step begins at 0.5 s,
    // waits until 0.75 s and moves until 1.25 s, so it is halfway, at 1, at 1.00 s. The turn is
    // sampled only once finished, so its ease does not matter.
    const Expect timeline[] = {
        {0.25, 1.5f, 90.f, 0.f, 1, 0},  // the joined turn is done first
        {0.50, 3.0f, 90.f, 0.f, 2, 0},
        {0.75, 3.0f, 90.f, 0.f, 2, 0},  // the leaf waits out its delay
        {1.00, 3.0f, 90.f, 1.f, 2, 0},
        {1.25, 3.0f, 90.f, 2.f, 3, 1},
    };
    double at = 0.0;
    for (const Expect& e : timeline) {
        // Time adds up from row to row, so only the gap since the row before is run.
        frames(e.at - at);
        at = e.at;
        EXPECT_EQ(door->transform().localPosition().y, e.y) << "at " << e.at;
        EXPECT_EQ(door->transform().localEulerAngles().z, e.angle) << "at " << e.at;
        EXPECT_EQ(leaf->transform().localPosition().x, e.leafX) << "at " << e.at;
        EXPECT_EQ(probe->steps, e.steps) << "at " << e.at;
        EXPECT_EQ(leafProbe->done, e.done) << "at " << e.at;
    }
    EXPECT_EQ(anim->completedSteps(), 3);
    // Steps are indexed from 0, so the last of the three is number 2.
    EXPECT_EQ(anim->lastStep(), 2);
    EXPECT_TRUE(anim->isComplete());

    // A finished animation stays put on play(); rewind shows every start again.
    anim->play();
    frames(0.5);
    EXPECT_EQ(probe->steps, 3);
    anim->rewind();
    EXPECT_EQ(door->transform().localPosition().y, 0.f);
    EXPECT_EQ(door->transform().localEulerAngles().z, 0.f);
    EXPECT_EQ(leaf->transform().localPosition().x, 0.f);
    EXPECT_EQ(probe->rewinds, 1);
    // The animation's own count goes back to 0, while the probe keeps counting: three more steps
    // on the replay bring it to 6.
    EXPECT_EQ(anim->completedSteps(), 0);
    frames(0.5);
    EXPECT_EQ(door->transform().localPosition().y, 0.f);  // rewound means paused
    anim->play();
    frames(1.25);
    EXPECT_EQ(leaf->transform().localPosition().x, 2.f);
    EXPECT_EQ(probe->steps, 6);
    EXPECT_EQ(leafProbe->done, 2);
}

TEST_F(TweenAnimationTest, PausingOnAStepEventStopsAtTheEndOfThatStep) {
    GameObject* arm = make(R"({"name": "Arm", "components": [
      {"type": "TweenAnimation", "loops": -1,
       "steps": [{"kind": "LocalMoveX", "to": [1, 0, 0], "duration": 1, "ease": "Linear"},
                 {"kind": "LocalMoveX", "to": [2, 0, 0], "duration": 1, "ease": "Linear"}]}]})");
    ASSERT_TRUE(arm);
    auto* anim = arm->getComponent<TweenAnimation>();
    bool pauseAtStep = true;
    anim->onStep.addListener([&] {
        if (pauseAtStep) anim->pause();
    });
    // The fourth frame would reach 1.2 s, but the pause at the end of the first step holds the
    // animation at 1.0 s.
    frames(1.2, 0.3f);  // autoPlay: starts before its first update
    EXPECT_EQ(arm->transform().localPosition().x, 1.f);
    EXPECT_FALSE(anim->isPlaying());
    frames(0.6, 0.3f);
    EXPECT_EQ(arm->transform().localPosition().x, 1.f);
    // The listener stays attached and reads this flag by reference. Left true, it would pause the
    // animation again at the end of the next step.
    pauseAtStep = false;
    anim->play();
    frames(0.3, 0.3f);
    EXPECT_NEAR(arm->transform().localPosition().x, 1.3f, 1e-5);
    // From 1.3 s this leads to 3.7 s. A pass lasts 2 s, so that is 1.7 s into the second pass, and
    // x, which went back to 0, is at 1.7.
    frames(2.4, 0.3f);  // endless: round again, now 0.7 s into the second step
    EXPECT_NEAR(arm->transform().localPosition().x, 1.7f, 1e-5);
    EXPECT_TRUE(anim->isPlaying());
    // Two steps of the first pass and one of the second: the count runs on across loops.
    EXPECT_EQ(anim->completedSteps(), 3);
}

TEST_F(TweenAnimationTest, YoyoLoopsColoursAndUnscaledTime) {
    GameObject* light = make(R"({"name": "Light", "components": [
      {"type": "Tint"},
      {"type": "TweenAnimation", "loops": 2, "loopType": "Yoyo", "unscaled": true,
       "steps": [{"kind": "Color", "color": [0, 0, 0, 1], "duration": 0.5, "ease": "Linear"},
                 {"kind": "Fade", "alpha": 0, "duration": 0.5, "ease": "Linear"}]}]})");
    ASSERT_TRUE(light);
    auto* tint = light->getComponent<tweentest::Tint>();
    // With scaled time standing still, only an animation on unscaled time can move at all.
    runtime.setTimeScale(0.f);
    frames(0.5);
    EXPECT_EQ(tint->color, (Color{0.f, 0.f, 0.f, 1.f}));
    frames(0.5);
    EXPECT_EQ(tint->color.a, 0.f);
    // Now at 1.75 s in all, the backward pass stands where the forward one was at 0.25 s: halfway
    // through the colour step, with the fade already undone.
    frames(0.75);
    EXPECT_EQ(tint->color, (Color{0.5f, 0.5f, 0.5f, 1.f}));  // on the way back
    frames(0.25);
    EXPECT_EQ(tint->color, (Color{1.f, 1.f, 1.f, 1.f}));
    EXPECT_TRUE(light->getComponent<TweenAnimation>()->isComplete());
}

TEST_F(TweenAnimationTest, DestroyedAnimationStopsAndReportsNothingMore) {
    GameObject* door = make(kDoor);
    ASSERT_TRUE(door);
    auto* anim = door->getComponent<TweenAnimation>();
    int completes = 0;
    anim->onComplete.addListener([&] { ++completes; });
    // A handle is kept instead of a pointer because the leaf goes away with its parent, and a
    // handle can still be looked up afterwards.
    ObjectHandle leaf = door->find("Leaf")->handle();
    anim->play();
    frames(0.75);
    runtime.destroy(*door);
    // Longer than the 0.5 s the animation had left, so a completion would show up here if
    // destroying had not stopped it.
    frames(2.0);
    EXPECT_EQ(runtime.get(leaf), nullptr);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenAnimationTest, BadStepsAreLoggedAndSkippedAndBadFilesRefused) {
    GameObject* box = make(R"({"name": "Box", "components": [
      {"type": "TweenAnimation",
       "steps": [{"kind": 99},
                 {"kind": "Fade", "alpha": 0},
                 {"kind": "Scale", "to": [2, 2, 2], "duration": 0.5, "ease": 77},
                 {"kind": "MoveY", "to": [0, 1, 0], "relative": true, "duration": 0.5, "ease": 18}]}]})");
    ASSERT_TRUE(box);
    // Placed before the first frame, so the relative move takes 4 as its start and ends on 4 + 1.
    box->transform().setLocalPosition({0.f, 4.f, 0.f});
    // The two skipped steps take no time: the scale and the move, 0.5 s each, fill this second
    // exactly. The bad ease costs only the ease, not the step.
    frames(1.0);
    EXPECT_EQ(box->transform().localScale(), (Vec3{2.f, 2.f, 2.f}));
    EXPECT_EQ(box->transform().localPosition().y, 5.f);  // relative: by 1
    EXPECT_EQ(box->getComponent<TweenAnimation>()->completedSteps(), 2);
    EXPECT_TRUE(Log::contains("/Box (Copy): tween step 0 has an unknown kind 99: skipped"));
    EXPECT_TRUE(Log::contains("/Box (Copy): no colour to tween"));
    EXPECT_TRUE(Log::contains("unknown ease 77, using the default (OutQuad)"));

    std::vector<std::string> errors;
    // Parsed directly, since `make` would report the expected errors as failures. An unknown kind
    // name or an unknown key such as "speed" is caught while parsing, whereas the numbers 99 and
    // 77 above got through and were logged later.
    auto bad = library.parse("Bad", "Bad.json", R"({"name": "Bad", "components": [
      {"type": "TweenAnimation", "steps": [{"kind": "Wobble"}, {"kind": "Move", "speed": 2}]}]})", errors);
    EXPECT_FALSE(bad);
    EXPECT_EQ(errors.size(), 2u);
}
