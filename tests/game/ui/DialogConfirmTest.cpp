/*
 * Drives the confirm dialogs, alerts and toasts through their shipped templates, with time moved
 * on by hand in steps of 1/60 s. A test opens a dialog with a static call, takes its control from
 * lastDialog, answers by key or by direct call, and then steps frames to watch the removal, the
 * pause and the shared flag. Callbacks write into one log, so their order and number can be
 * compared as a list.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/ui/CommonLib_ToastandDialog.h"
#include "game/ui/DialogConfirm.h"
#include "game/ui/DialogConfirmControl.h"
#include "game/ui/Toast.h"
#include "game/ui/ToastControl.h"
#include "tests/support/GameTestWorld.h"

using namespace game;

namespace {

struct Answers : DialogConfirmListener {
    // A reference, not a copy: the vector has to outlive the dialogs that may still answer.
    std::vector<std::string>& log;
    explicit Answers(std::vector<std::string>& l) : log(l) {}
    void OnNo() override { log.push_back("OnNo"); }
    void onOk() override { log.push_back("onOk"); }
};

// The shipped dialog templates under a real UI canvas, with input and the UI system.
class DialogConfirmTest : public testsupport::GameTestWorld {
protected:
    void SetUp() override {
        startWorld();
        input = &runtime.addSystem<engine::InputSystem>({engine::FramePhase::Input});
        engine::UiSystem::install(runtime);
        engine::TweenManager::of(runtime);
        auto& canvas = runtime.createObject("UICanvas");
        canvas.addComponent<engine::Canvas>();
        canvas.addComponent<engine::UiRect>();
        // The flag is static, so a dialog left open by an earlier test could leave it set.
        CommonLib_ToastandDialog::isShowingDialogConfirm = false;
    }
    // Takes the last control the runtime lists, which the tests rely on to be the newest when
    // several are open; null when there is none.
    DialogConfirmControl* lastDialog() {
        auto all = runtime.findObjectsOfType<DialogConfirmControl>(true);
        return all.empty() ? nullptr : all.back();
    }
    engine::InputSystem* input = nullptr;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(DialogConfirmTest, EveryDialogTemplateOpensUnderTheCanvas) {
    for (const char* path : {"Ovenbird/DialogConfirm", "Ovenbird/DialogConfirmBig", "Ovenbird/DialogAlert",
                             "Ovenbird/DialogAlertCoin", "Ovenbird/DialogUnlock", "Ovenbird/DialogRewand",
                             "Ovenbird/DialogTime", "Ovenbird/Toast"}) {
        SCOPED_TRACE(path);
        engine::GameObject* d = DialogConfirm::openUnderCanvas(path);
        ASSERT_TRUE(d) << (engine::Log::lines().empty() ? "" : engine::Log::lines().back());
        EXPECT_EQ(d->parent(), runtime.find("UICanvas"));
        frames(2);
        // Removed at once, so the next template opens under a canvas without the previous one.
        runtime.destroyNow(*d);
    }
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(engine::Log::lines().empty()) << engine::Log::lines().front();
}

TEST_F(DialogConfirmTest, TheBackKeyAnswersNoLikeButtonTwo) {
    DialogConfirm::show("Quit?", "Really?", true, std::make_shared<Answers>(log));
    DialogConfirmControl* d = lastDialog();
    ASSERT_TRUE(d);
    // The actions are added to the listener, not put in its place: on "no" the action runs first
    // and OnNo follows.
    d->setAction([&] { log.push_back("yes"); }, [&] { log.push_back("no"); });
    EXPECT_EQ(d->title->text(), "Quit?");
    frames(1);
    EXPECT_TRUE(CommonLib_ToastandDialog::isShowingDialogConfirm);
    // The key press takes effect in the next frame, so a frame must pass before the log is read.
    input->pressBack();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"no", "OnNo"}));
    // Kept as a handle because the object is about to go; the handle can still be asked
    // afterwards, the pointer d cannot be used.
    engine::ObjectHandle h = d->gameObject().handle();
    frames(17);  // 0.28 s: still fading out
    EXPECT_TRUE(runtime.get(h));
    // Makes 20 frames after the one that took the key, 0.33 s, by which time the dialog has been
    // removed.
    frames(3);
    EXPECT_FALSE(runtime.get(h));
    EXPECT_FALSE(CommonLib_ToastandDialog::isShowingDialogConfirm);
}

TEST_F(DialogConfirmTest, EitherOfTwoOpenDialogsClearsTheFlag) {
    DialogConfirm::showAlert("A", "first", std::nullopt, nullptr);
    DialogConfirm::showAlert("B", "second", std::nullopt, nullptr);
    frames(1);
    auto all = runtime.findObjectsOfType<DialogConfirmControl>(true);
    ASSERT_EQ(all.size(), 2u);
    all.front()->onConfirmPostYes();  // an alert without a yes action just closes
    // 40 frames are 0.67 s, past the half second a dialog takes to go after a yes.
    frames(40);
    EXPECT_EQ(runtime.findObjectsOfType<DialogConfirmControl>(true).size(), 1u);
    // The flag is one bool and not a count: it is false here although the other alert still
    // stands.
    EXPECT_FALSE(CommonLib_ToastandDialog::isShowingDialogConfirm);
}

TEST_F(DialogConfirmTest, CaptionsNullKeepsTheTemplatesEmptySetsEmpty) {
    // std::nullopt means no caption was given and leaves the template's own; a string that is
    // given replaces it.
    DialogConfirm::showAlert("T", "m", std::nullopt, nullptr);
    EXPECT_EQ(lastDialog()->btn1Text->text(), "OK");
    DialogConfirm::showAlert("T", "m", "", nullptr);
    EXPECT_EQ(lastDialog()->btn1Text->text(), "");
}

// The dialogs here stop game time 0.2 s, or 12 frames, after opening. An answer has to cancel a
// pause still to come as well as lift one already in force.
TEST_F(DialogConfirmTest, APausingDialogAnsweredEarlyNeverLeavesTheGamePaused) {
    DialogConfirm::show("T", "m", false, std::make_shared<Answers>(log));
    frames(1);
    lastDialog()->onConfirmPostYes();  // before its 0.2 s pause came
    // Runs well past frame 12, where the pause would have come, so a time scale of 1 shows that it
    // was dropped.
    frames(30);
    EXPECT_FLOAT_EQ(runtime.timeScale(), 1.f);

    DialogConfirm::show("T", "m", false, std::make_shared<Answers>(log));
    frames(20);
    EXPECT_FLOAT_EQ(runtime.timeScale(), 0.f);  // paused after 0.2 s
    lastDialog()->onConfirmPostNo();
    lastDialog()->onConfirmPostNo();  // a second press does not answer twice
    // Read with no frame in between: a dialog that is going away gives the time back at once.
    EXPECT_FLOAT_EQ(runtime.timeScale(), 1.f);
    EXPECT_EQ(log, (std::vector<std::string>{"onOk", "OnNo"}));
}

TEST_F(DialogConfirmTest, AToastCountsGameTimeAndRemovesItself) {
    Toast::show(std::nullopt, 2.f);
    frames(1);
    auto toasts = runtime.findObjectsOfType<ToastControl>();
    ASSERT_EQ(toasts.size(), 1u);
    // The path is looked up from the toast's own object downwards.
    engine::GameObject* text = toasts[0]->gameObject().find("BG/Text");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->getComponent<engine::UiText>()->text(), "nothing to show");
    engine::ObjectHandle h = toasts[0]->gameObject().handle();
    // Stops game time while frames go on, which separates a toast that counts game time from one
    // that counts real time.
    runtime.setTimeScale(0.f);
    frames(300);  // five seconds paused: the toast waits
    EXPECT_TRUE(runtime.get(h));
    runtime.setTimeScale(1.f);
    // 190 frames are 3.17 s, more than a second beyond the 2 s asked for, which leaves room for
    // the toast to go.
    frames(60 * 3 + 10);
    EXPECT_FALSE(runtime.get(h));
}

TEST_F(DialogConfirmTest, YesIsGoneHalfASecondLaterAndAKeptDialogStillUnpauses) {
    DialogConfirm::show("T", "m", false, std::make_shared<Answers>(log));
    frames(1);
    engine::ObjectHandle h = lastDialog()->gameObject().handle();
    lastDialog()->onConfirmPostYes();
    frames(28);  // 0.47 s
    EXPECT_TRUE(runtime.get(h));
    // Together 31 frames or 0.52 s, just past the half second; the check before it stood at 0.47
    // s.
    frames(3);
    EXPECT_FALSE(runtime.get(h));

    DialogConfirm::show("T", "m", false, std::make_shared<Answers>(log));
    DialogConfirmControl* kept = lastDialog();
    // Tells the dialog to stay in the world after it is answered, which also delays the return of
    // game time.
    kept->destroyOnDimiss = false;
    frames(20);
    ASSERT_FLOAT_EQ(runtime.timeScale(), 0.f);  // paused by the dialog
    kept->onConfirmPostNo();
    EXPECT_FLOAT_EQ(runtime.timeScale(), 0.f);  // a kept dialog gives the time back after 0.5 s
    // 32 frames are 0.53 s. Game time stands still during them, so the half-second wait must run
    // on real time or it would never end.
    for (int i = 0; i < 32; ++i) {
        runtime.frame(1.f / 60);
    }
    EXPECT_FLOAT_EQ(runtime.timeScale(), 1.f);
    EXPECT_TRUE(runtime.get(kept->gameObject().handle()));  // still there, faded out
    EXPECT_EQ(log, (std::vector<std::string>{"onOk", "OnNo"}));
}
