/*
 * Checks small UI components one at a time in a bare runtime: button press feedback, the back key,
 * localized labels and the pausing of a looping arm animation. Tests call a component's handlers
 * directly or feed the input system, then step frames of 1/60 s and read scales, sounds, log lines
 * or step counts. The dialog flag and the log are static and shared between tests.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioManager.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiPointerEvent.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/ui/ButtonEffect.h"
#include "game/ui/CommonLib_ToastandDialog.h"
#include "game/ui/KeyBack.h"
#include "game/ui/LText.h"
#include "game/ui/TweenStepEvent.h"

using namespace game;

namespace {
class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        // The runtime owns the systems; the fixture keeps plain pointers to them. The silent
        // backend still lets a test read which sounds were played.
        audio = &runtime.addSystem<engine::AudioManager>({engine::FramePhase::Input},
                                                          std::make_unique<engine::SilentAudioBackend>());
        input = &runtime.addSystem<engine::InputSystem>({engine::FramePhase::Input});
        engine::UiSystem::install(runtime);
        engine::TweenManager::of(runtime);
        // A static flag that a test may leave set, so each test starts with it down.
        CommonLib_ToastandDialog::isShowingDialogConfirm = false;
    }
    void TearDown() override { engine::Log::setEcho(true); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.frame(1.f / 60);
    }
    engine::Runtime runtime;
    engine::AudioManager* audio = nullptr;
    engine::InputSystem* input = nullptr;
};
}  // namespace

TEST_F(WidgetsTest, AButtonShrinksToNinetyPercentWithItsClickAndComesBack) {
    auto& button = runtime.createObject("Button");
    // Starting from 2 shows that the press scales relative to the button's own size: 90 percent is
    // 1.8, not 0.9.
    button.transform().setLocalScale({2, 2, 2});
    auto& effect = button.addComponent<ButtonEffect>();
    effect.clickAudio = EnumState::ButtonClickAudio::CLICK2;
    frames(1);
    runtime.setTimeScale(0.f);  // a dialog paused the game: the press still answers
    effect.onPointerDown(engine::UiPointerEvent{});
    // Eight frames are about 0.13 s, enough for the whole shrink although the time scale is zero.
    frames(8);
    EXPECT_NEAR(button.transform().localScale().x, 1.8f, 1e-4f);
    ASSERT_FALSE(audio->played().empty());
    EXPECT_EQ(audio->played().back().name, "click2");
    effect.onPointerUp(engine::UiPointerEvent{});
    frames(8);
    EXPECT_NEAR(button.transform().localScale().x, 2.f, 1e-4f);
}

TEST_F(WidgetsTest, TheBackKeyGoesToTheLoadingSceneUnlessADialogShows) {
    runtime.createObject("Back").addComponent<KeyBack>();
    frames(1);
    // While the flag is up, the back key must not ask for a scene.
    CommonLib_ToastandDialog::isShowingDialogConfirm = true;
    input->pressBack();
    frames(1);
    EXPECT_TRUE(engine::Log::lines().empty() || !engine::Log::contains("cannot load scene LoadingScreen: no scene provider"));
    CommonLib_ToastandDialog::isShowingDialogConfirm = false;
    input->pressBack();
    frames(1);
    // No scene provider here: the request shows as the runtime's refusal.
    EXPECT_TRUE(engine::Log::contains("cannot load scene LoadingScreen: no scene provider"));
}

TEST_F(WidgetsTest, LocalizedLabelsAndTheArmsStepPause) {
    auto& label = runtime.createObject("Label");
    auto& text = label.addComponent<engine::UiText>();
    text.setText("scene text");
    label.addComponent<LText>().languageID = LanguageManager::LanguageID::PLAY;
    auto& none = runtime.createObject("None");
    auto& kept = none.addComponent<engine::UiText>();
    kept.setText("kept");
    none.addComponent<LText>().languageID = static_cast<LanguageManager::LanguageID>(44);  // no text
    frames(1);
    // Only the change is checked, not the wording, so the test does not depend on the language in
    // use.
    EXPECT_NE(text.text(), "scene text");
    EXPECT_EQ(kept.text(), "kept");

    TweenStepEvent steps;
    steps.SetPause(true);
    steps.OnStep();
    steps.OnStep();
    EXPECT_EQ(steps.cout, 2);
    steps.SetPause(false);
    // Lifting the pause also starts the step count again from zero.
    EXPECT_EQ(steps.cout, 0);
}

// The factory's arm: a real looping tween animation whose step event the component hears.
TEST_F(WidgetsTest, APauseAskedMidStepStopsTheArmAtThatStepsEndWithASparkEveryOtherStep) {
    auto& arm = runtime.createObject("Arm");
    auto& animation = arm.addComponent<engine::TweenAnimation>();
    engine::TweenStep down, up;
    down.kind = up.kind = engine::TweenStepKind::LocalMove;
    down.to = {0.f, -1.f, 0.f};
    up.to = {0.f, 0.f, 0.f};
    down.duration = up.duration = 0.25f;
    animation.steps = {down, up};
    // Minus one repeats the two steps without end, so only the pause can stop the arm.
    animation.loops = -1;
    auto& spark = runtime.createObject("Spark", &arm).addComponent<engine::ParticleSystem>();
    // Kept from starting by itself, so that a playing spark can only come from OnStep.
    spark.playOnAwake = false;
    auto& steps = arm.addComponent<TweenStepEvent>();
    steps.handRobot = &animation;
    steps.elect = &spark;
    animation.onStep.addListener([&] { steps.OnStep(); });
    steps.SetPause(false);
    frames(1);
    ASSERT_TRUE(animation.isPlaying());

    // Sparks on the first, third and fifth step after SetPause, none on the others.
    std::vector<bool> sparked;
    for (int step = 1; step <= 5; ++step) {
        int before = animation.completedSteps();
        while (animation.completedSteps() == before) frames(1);
        sparked.push_back(spark.isPlaying());
        // Stopped after each reading, otherwise a spark from one step would still count on the
        // next.
        spark.stop(true);
    }
    EXPECT_EQ(sparked, (std::vector<bool>{true, false, true, false, true}));

    // A step lasts 0.25 s, or 15 frames, so five frames stop well inside it.
    frames(5);  // part-way through the sixth step
    steps.SetPause(true);
    int done = animation.completedSteps();
    // Waits for the current step to end, but for 30 frames at most, so that an arm stopped too
    // early fails the test instead of hanging it.
    for (int i = 0; i < 30 && animation.completedSteps() == done; ++i) frames(1);
    // By the alternation above the sixth step would have no spark. It has one because SetPause
    // starts the count again.
    EXPECT_TRUE(spark.isPlaying()) << "the first step after SetPause sparks";
    // Time for two more steps if the arm were still running.
    frames(30);
    EXPECT_EQ(animation.completedSteps(), done + 1) << "the step in progress ends, no further";
    EXPECT_FALSE(animation.isPlaying());
    engine::Vec3 stopped = arm.transform().localPosition();
    frames(30);
    EXPECT_EQ(arm.transform().localPosition(), stopped);

    // The factory resumes it: SetPause(false), then play.
    steps.SetPause(false);
    animation.play();
    // Longer than one 15-frame step, so a resumed arm must complete at least one more.
    frames(20);
    EXPECT_GT(animation.completedSteps(), done + 1);
}
