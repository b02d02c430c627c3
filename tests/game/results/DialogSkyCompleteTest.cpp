/*
 * Checks what the sky mode result dialog does with a finished run. setTotalKillStatic takes the
 * run's headshots, bombs and bullets, adds them to the stored totals, pays money from those totals
 * and compares the run's score with the stored best. The tests seed StoredKeys before opening the
 * dialog, make that call, then read back keys, labels, events and leaderboard reports. The button
 * tests cover the slide into place and where each button leads.
 */
#include <gtest/gtest.h>

#include "game/core/StoredKeys.h"
#include "game/results/DialogSkyComplete.h"
#include "tests/game/results/ResultsFixture.h"

using namespace game;

namespace {

class DialogSkyCompleteTest : public resultstest::ResultsScene {
protected:
    DialogSkyComplete* openDialog() { return openWith<DialogSkyComplete>("Ovenbird/DialogSkyComplete"); }
};

// One parameter row: the lifetime kills stored beforehand, the kills of the run, then the money
// and score expected. The score is the plain sum of the run's three kill counts.
struct SkyRun {
    int storedHeadshots, storedBombs, storedBullets;
    int headshots, bombs, bullets;
    int money, score;
};

class SkyMoney : public DialogSkyCompleteTest, public ::testing::WithParamInterface<SkyRun> {};

// The money comes from the lifetime totals once the run's kills are added to them.
TEST_P(SkyMoney, IsPaidOnTheLifetimeTotals) {
    const SkyRun& r = GetParam();
    // A zero is left unwritten, so the key stays absent and the exists() check below can tell an
    // untouched key from a stored zero.
    if (r.storedHeadshots) StoredKeys::headshotKills().set(r.storedHeadshots);
    if (r.storedBombs) StoredKeys::bombKills().set(r.storedBombs);
    if (r.storedBullets) StoredKeys::bulletKills().set(r.storedBullets);
    StoredKeys::totalKills().set(7);
    DialogSkyComplete* d = openDialog();
    ASSERT_TRUE(d);
    d->setTotalKillStatic(r.headshots, r.bombs, r.bullets);

    EXPECT_EQ(StoredKeys::money().get(), r.money);
    EXPECT_EQ(StoredKeys::headshotKills().get(), r.storedHeadshots + r.headshots);
    EXPECT_EQ(StoredKeys::bombKills().get(), r.storedBombs + r.bombs);
    EXPECT_EQ(StoredKeys::bulletKills().get(), r.storedBullets + r.bullets);
    // Adding no kills to an absent key must not create it: the first row has no bombs at all,
    // while the third has 5 stored and keeps its key.
    EXPECT_EQ(StoredKeys::bombKills().exists(), r.storedBombs + r.bombs > 0);
    EXPECT_FALSE(StoredKeys::colliderKills().exists());
    EXPECT_EQ(StoredKeys::totalKills().get(), 7 + r.score);
    EXPECT_EQ(textOf(d->current), std::to_string(r.score));
    EXPECT_EQ(count("UpdateMoneyUI"), 1);
    // Stored money is already final right after the call; the label is read only after this wait.
    seconds(1.55f);
    EXPECT_EQ(textOf(d->txtMoney), "+" + std::to_string(r.money));
}

// First row: 10 + 2 = 12 headshots and 40 + 1 = 41 bullets pay 12 + 41 = 53. Second row: 3 + 2 = 5
// bombs pay 5 each, 25. The third has 15 lifetime kills but none in the run, so it pays 0.
INSTANTIATE_TEST_SUITE_P(Runs, SkyMoney,
                         ::testing::Values(SkyRun{10, 0, 40, 2, 0, 1, 12 + 41, 3},
                                           SkyRun{0, 3, 0, 0, 2, 0, 5 * 5, 2},
                                           SkyRun{5, 5, 5, 0, 0, 0, 0, 0}));  // no kills: nothing paid

TEST_F(DialogSkyCompleteTest, OnlyABeatenBestShowsTheBadgeAndReachesTheBoard) {
    struct Case {
        int best, headshots, bullets;
        bool beaten;
        const char* bestText;
    };
    // All three runs score 3, against a best of 0, 3 and 5. An equal score does not count as
    // beaten, so the middle case shows no badge and sends no report.
    for (Case c : {Case{0, 2, 1, true, "3"}, Case{3, 1, 2, false, "3"}, Case{5, 0, 3, false, "5"}}) {
        SCOPED_TRACE(c.best);
        StoredKeys::bestSky().set(c.best);
        // The event list and the leaderboard singleton outlive one pass of the loop, so both are
        // emptied or the counts below would include earlier cases. Signing in comes after the
        // reset.
        events.clear();
        engine::LocalLeaderboard::instance().reset();
        engine::LocalLeaderboard::instance().signIn();
        DialogSkyComplete* d = openDialog();
        ASSERT_TRUE(d);
        EXPECT_FALSE(shown(d->newBest));
        d->setTotalKillStatic(c.headshots, 0, c.bullets);
        EXPECT_EQ(shown(d->newBest), c.beaten);
        EXPECT_EQ(textOf(d->best), c.bestText);
        EXPECT_EQ(textOf(d->current), "3");
        EXPECT_EQ(StoredKeys::bestSky().get(), std::max(c.best, 3));
        EXPECT_EQ(count("UpdateSkyScore"), c.beaten ? 1 : 0);
        const auto& reports = engine::LocalLeaderboard::instance().reports();
        ASSERT_EQ(reports.size(), c.beaten ? 1u : 0u);
        if (c.beaten) {
            EXPECT_EQ(reports[0].board, "sky");
            EXPECT_EQ(reports[0].score, 3);
        }
        // Removed at once, so the next case opens its dialog with no earlier one left.
        runtime.destroyNow(d->gameObject());
    }
}

TEST_F(DialogSkyCompleteTest, ItsButtonsRiseIntoPlaceWhenItOpens) {
    DialogSkyComplete* d = openDialog();
    ASSERT_TRUE(d);
    std::vector<engine::GameObject*> buttons{&d->buttonNext->gameObject(), &d->buttonReset->gameObject(),
                                             &d->buttonRank->gameObject()};
    std::vector<float> start;
    for (engine::GameObject* b : buttons) start.push_back(anchoredY(*b));
    // Slightly more than one second at 60 frames per second. The slide must be over by then, with
    // each button exactly kSlideBelow above where it started.
    frames(62);
    for (size_t i = 0; i < buttons.size(); ++i)
        EXPECT_NEAR(anchoredY(*buttons[i]) - start[i], DialogSkyComplete::kSlideBelow, 0.01f) << buttons[i]->name();
}

TEST_F(DialogSkyCompleteTest, ItsButtonsPlayAgainGoHomeAndShowTheBoard) {
    levels->levelname = "sky";
    maps->thisMap = maps->listCalsual.front();
    levels->Play();
    // Clearing the count by hand makes the 3 expected further down proof that the reset button
    // placed the level again.
    levels->NumberOfMoves = 0;  // the run is over

    DialogSkyComplete* d = openDialog();
    ASSERT_TRUE(d);
    d->buttonRank->click();
    EXPECT_EQ(engine::LocalLeaderboard::instance().shownBoard(), std::optional<std::string>("sky"));
    d->buttonReset->click();
    EXPECT_EQ(levels->levelname, "sky");
    EXPECT_EQ(levels->NumberOfMoves, 3);  // placed again from its file
    frames(1);
    EXPECT_TRUE(runtime.findObjectsOfType<DialogSkyComplete>(true).empty());

    // The reset button closed the first dialog, so d must be replaced before another button is
    // clicked.
    d = openDialog();
    ASSERT_TRUE(d);
    d->buttonNext->click();
    EXPECT_EQ(levels->levelname, "-1");
    frames(1);
    EXPECT_TRUE(runtime.findObjectsOfType<DialogSkyComplete>(true).empty());
}

}  // namespace
