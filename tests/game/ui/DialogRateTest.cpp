/*
 * Follows the rating dialog from its offer to its removal: which stars lead to the store and which
 * to feedback, what is stored, and when the listener hears the end. ShowDialogRating makes no
 * offer once a rating is stored, while DialogRate::open shows the dialog regardless. Opened links
 * and shown messages are read back from static lists, so they are emptied before they are judged.
 */
#include "engine/ui/UiImage.h"
#include "engine/ui/UiInputField.h"
#include "engine/ui/UiText.h"
#include "game/core/StoredKeys.h"
#include "game/ui/DialogConfirmControl.h"
#include "game/ui/DialogRate.h"
#include "game/ui/ExitApp.h"
#include "tests/game/ui/ServiceDialogsFixture.h"

using namespace game;

namespace {

class DialogRateTest : public uitest::ServiceDialogsScene {
protected:
    void SetUp() override {
        ServiceDialogsScene::SetUp();
        engine::AppInfo::overridePlatform(engine::RunningPlatform::Android);
        ShownMessages::clear();
    }
    // Null when the dialog was not offered, which is a result one test checks for. The frame lets
    // a new dialog run once before it is used.
    DialogRate* openRating() {
        DialogRate::ShowDialogRating(std::make_shared<uitest::Answers>(answers));
        frames(1);
        return last<DialogRate>();
    }
    // Sprite names from star1 to star5, so three stars read as filled, filled, filled, empty,
    // empty.
    std::vector<std::string> starPictures(DialogRate& d) {
        std::vector<std::string> out;
        for (auto* s : {&d.star1, &d.star2, &d.star3, &d.star4, &d.star5}) out.push_back((*s)->sprite().name);
        return out;
    }
    static std::string ownPage() { return "market://details?id=" + engine::AppInfo::identifier(); }
};

// The ways through the dialog: what is stored, opened, thanked and heard at the end.
struct RatingPath {
    const char* name;
    std::vector<int> stars;  // star presses, in order
    int mainPresses;         // presses of the main button after them
    bool declines;           // closes with the "no" path instead
    // The value expected in StoredKeys::rated() afterwards; in the table it is 1 exactly where the
    // store opens.
    int rated;
    bool opensStore;
    bool thanks;
};

// The last star press decides: {2, 5} goes to the store and {4, 1} to feedback, with four as the
// lowest count for the store. Feedback takes two main presses, the first to change the panel and
// the second to send.
const RatingPath kPaths[] = {
    {"no star touched rates five", {}, 1, false, 1, true, false},
    {"four stars go to the store", {4}, 1, false, 1, true, false},
    {"five after two", {2, 5}, 1, false, 1, true, false},
    {"three stars ask for feedback, then thank", {3}, 2, false, 0, false, true},
    {"four then one turns into feedback", {4, 1}, 2, false, 0, false, true},
    {"declined", {5}, 0, true, 0, false, false},
};

TEST_F(DialogRateTest, EveryPathStoresOpensAndTellsTheListenerOnce) {
    for (const RatingPath& path : kPaths) {
        SCOPED_TRACE(path.name);
        // The rows share one world, and a stored 1 from the row before would keep the dialog from
        // being offered at all.
        StoredKeys::rated().set(0);
        engine::UrlOpener::clearOpened();
        ShownMessages::clear();
        answers.clear();
        DialogRate* d = openRating();
        ASSERT_TRUE(d);
        EXPECT_TRUE(Sevice::isDialogRateShow);
        for (int s : path.stars) d->onRatePress(s);
        for (int i = 0; i < path.mainPresses; ++i) d->RateIt();
        if (path.declines) d->NoRateIt();
        d->RateIt();  // a late press while it goes changes nothing
        engine::ObjectHandle h = d->gameObject().handle();
        EXPECT_FALSE(Sevice::isDialogRateShow);
        // The listener hears OnNo exactly once whichever way the dialog ends, even after a rating,
        // and already before the next frame.
        EXPECT_EQ(answers, std::vector<std::string>{"OnNo"});
        EXPECT_EQ(StoredKeys::rated().get(), path.rated);
        EXPECT_EQ(engine::UrlOpener::opened(), path.opensStore ? std::vector<std::string>{ownPage()} : std::vector<std::string>{});
        // The empty check comes first because back() on an empty list is undefined.
        bool thanked = !ShownMessages::toasts().empty() && ShownMessages::toasts().back() == "Thank you for feedback!";
        EXPECT_EQ(thanked, path.thanks);
        frames(29);
        EXPECT_TRUE(runtime.get(h));  // 0.5 s before it goes
        // 31 frames in all, 0.52 s; at 29 frames, 0.48 s, the dialog was still there.
        frames(2);
        EXPECT_FALSE(runtime.get(h));
        frames(150);  // the thank-you toast goes too
    }
}

TEST_F(DialogRateTest, FewerThanFourStarsShowTheFeedbackPanelFirst) {
    DialogRate* d = openRating();
    ASSERT_TRUE(d);
    EXPECT_FALSE(shown(d->btnClose2));
    d->onRatePress(3);
    EXPECT_EQ(starPictures(*d), (std::vector<std::string>{"sprites/star_filled", "sprites/star_filled", "sprites/star_filled",
                                                          "sprites/star_empty", "sprites/star_empty"}));
    EXPECT_EQ(d->tvwRate->text(), "Send Feedback");
    EXPECT_TRUE(shown(d->btnClose2));
    // With fewer than four stars this press does not finish anything; it swaps the rating panel
    // for the feedback panel and relabels the button.
    d->RateIt();
    EXPECT_FALSE(shown(d->panelRate));
    EXPECT_TRUE(shown(d->panelFeedback));
    EXPECT_EQ(d->tvwRate->text(), "Send to Developer");
    EXPECT_TRUE(answers.empty());  // still open
    d->editText->setText("more levels");
    // Text already in the field is kept and the new piece joined on with " - ".
    d->addTextToFeedback("5 stars soon");
    EXPECT_EQ(d->editText->text(), "more levels - 5 stars soon");

    // Star presses still count after the panel has changed: five turns the button back to rating,
    // and zero empties the stars.
    d->onRatePress(5);
    EXPECT_EQ(d->tvwRate->text(), "Rate us :)");
    d->onRatePress(0);
    EXPECT_EQ(starPictures(*d), std::vector<std::string>(5, "sprites/star_empty"));
}

TEST_F(DialogRateTest, OnceRatedItIsNotOfferedAgainButSettingsStillOpenIt) {
    // A stored 1 is what marks the game as rated, so the offer below finds nothing to open.
    StoredKeys::rated().set(1);
    EXPECT_FALSE(openRating());
    EXPECT_FALSE(Sevice::isDialogRateShow);
    ASSERT_TRUE(DialogRate::open(nullptr));
    frames(1);
    EXPECT_TRUE(Sevice::isDialogRateShow);
    last<DialogRate>()->NoRateIt();  // no listener: it just closes
    EXPECT_FALSE(Sevice::isDialogRateShow);
}

TEST_F(DialogRateTest, OnTheDesktopTheStoresWebPageOpensAndTheRatingIsStored) {
    // Replaces the Android override from SetUp, so the link is a web address instead of a store
    // link.
    engine::AppInfo::overridePlatform(engine::RunningPlatform::Linux);
    DialogRate* d = openRating();
    ASSERT_TRUE(d);
    d->RateIt();
    ASSERT_EQ(engine::UrlOpener::opened().size(), 1u);
    EXPECT_EQ(engine::UrlOpener::opened()[0].rfind("https://", 0), 0u) << engine::UrlOpener::opened()[0];
    EXPECT_EQ(StoredKeys::rated().get(), 1);
}

// A kept dialog gives game time back at once but tells its listener only when it hides, while one
// that is destroyed tells it right away.
TEST_F(DialogRateTest, AKeptDialogHidesAfterHalfASecondAndHearsNoThen) {
    DialogRate* d = openRating();
    ASSERT_TRUE(d);
    d->canDestroy = false;
    runtime.setTimeScale(0.f);  // paused under it: the close still comes, on real time
    d->NoRateIt();
    EXPECT_FLOAT_EQ(runtime.timeScale(), 1.f);
    EXPECT_TRUE(answers.empty());
    // 31 frames are 0.52 s, just past the half second.
    frames(31);
    EXPECT_EQ(answers, std::vector<std::string>{"OnNo"});
    EXPECT_FALSE(d->gameObject().activeSelf());
}

TEST_F(DialogRateTest, TheBackKeyIsQuietWhileRatingAndTheFlagDiesWithTheDialog) {
    // ExitApp is the component that answers the back key with the quit question.
    runtime.createObject("Menu").addComponent<ExitApp>();
    DialogRate* d = openRating();
    ASSERT_TRUE(d);
    input->pressBack();
    frames(2);
    EXPECT_TRUE(all<DialogConfirmControl>().empty()) << "no quit question over the rating dialog";
    EXPECT_TRUE(answers.empty());

    // Gone without a closing path (a scene switch): the quit question comes back.
    runtime.destroyNow(d->gameObject());
    // Checked before any frame runs: destroying the dialog must itself clear the flag, or the back
    // key would stay quiet for good.
    EXPECT_FALSE(Sevice::isDialogRateShow);
    input->pressBack();
    frames(1);
    EXPECT_EQ(all<DialogConfirmControl>().size(), 1u);
}

}  // namespace
