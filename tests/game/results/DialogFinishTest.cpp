/*
 * Checks the dialog that closes a level: what it pays and counts in the save store, which panels
 * it shows, and how its texts and buttons come in over time. Tests place hostages, switch the
 * dialog on with show() and then call a result method, since switching it on clears the previous
 * result. Simulated time is then moved on until the count-ups or slides are due. Stored values,
 * sent events and leaderboard reports are checked together, because they must all happen or all be
 * left out.
 */
#include <gtest/gtest.h>

#include "engine/platform/StarAwardEffect.h"
#include "engine/tween/ObjectTweens.h"
#include "game/core/Const.h"
#include "game/core/StoredKeys.h"
#include "game/localization/LanguageManager.h"
#include "game/results/DialogFinish.h"
#include "tests/engine/store/RawDatabase.h"
#include "tests/game/results/ResultsFixture.h"

using namespace game;
using Type = EnumState::EnemyType;
using LanguageID = LanguageManager::LanguageID;

namespace {

// The shipped finish dialog, kept hidden as the scene keeps it; show() is the level
// manager's ShowDialogFinish.
class DialogFinishTest : public resultstest::ResultsScene {
protected:
    // The base scene comes first because the dialog is opened into it. The handle given to the
    // level manager lets it show and hide this same dialog, which the button test depends on.
    void SetUp() override {
        ResultsScene::SetUp();
        dialog = openWith<DialogFinish>("Ovenbird/DialogFinish", false);
        ASSERT_TRUE(dialog);
        levels->dialogFinish = dialog->gameObject().handle();
    }
    // Must come before a result call: switching the dialog on wipes the texts and panels, so in
    // the other order the result would be lost.
    DialogFinish& show() {
        dialog->gameObject().setActive(true);
        return *dialog;
    }
    engine::GameObject& button(const engine::Ref<engine::UiButton>& b) { return b->gameObject(); }
    std::string title() { return textOf(dialog->Title); }
    // A missing translation becomes "?", so a comparison with the headline fails instead of
    // passing on two empty texts.
    static std::string text(LanguageID id) { return LanguageManager::getText(id).value_or("?"); }

    DialogFinish* dialog = nullptr;
};

// One parameter set: the kills by cause, the money they must bring and the sum of kills over all
// causes.
struct KillCase {
    KillCounts kills;
    int money;
    int total;
};

class DialogFinishKills : public DialogFinishTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(DialogFinishKills, PayMoneyByCauseAndGrowTheLifetimeCounters) {
    const KillCase& c = GetParam();
    // A starting balance shows that the pay is added to the stored money and does not replace it.
    StoredKeys::money().set(100);
    show().showCasualResult("c_1", 2, c.kills);

    EXPECT_EQ(StoredKeys::money().get(), 100 + c.money);
    EXPECT_EQ(StoredKeys::totalKills().get(), c.total);
    EXPECT_TRUE(StoredKeys::totalKills().exists());  // grows by 0 too
    // Only the causes that killed are written.
    EXPECT_EQ(StoredKeys::headshotKills().exists(), c.kills.headshot > 0);
    EXPECT_EQ(StoredKeys::colliderKills().exists(), c.kills.collider > 0);
    EXPECT_EQ(StoredKeys::bombKills().exists(), c.kills.bomb > 0);
    EXPECT_EQ(StoredKeys::bulletKills().exists(), c.kills.bullet > 0);
    EXPECT_EQ(StoredKeys::colliderKills().get(), c.kills.collider);
    EXPECT_EQ(count("UpdateMoneyUI"), 1);
    EXPECT_TRUE(shown(dialog->HeadShotBonusPanel));

    // The texts count up: the kills over 2 s, the money over 3.5 s.
    EXPECT_EQ(textOf(dialog->txtMoneyHeadShot), "");
    // 2.05 s is just past the end of the kill count; the 1.5 s below bring the sum to 3.55 s, just
    // past the end of the money count.
    seconds(2.05f);
    EXPECT_EQ(textOf(dialog->txtHeadShot), std::to_string(c.total));
    seconds(1.5f);
    EXPECT_EQ(textOf(dialog->txtMoneyHeadShot), std::to_string(c.money));
}

// The four fields pay 10, 5, 10 and 5 a kill, in order. {1, 2, 0, 3} gives 1 * 10 + 2 * 5 + 0 + 3
// * 5 = 35 for 6 kills, and {0, 0, 2, 0} gives 20 for 2.
INSTANTIATE_TEST_SUITE_P(Causes, DialogFinishKills,
                         ::testing::Values(KillCase{{1, 2, 0, 3}, 10 + 10 + 0 + 15, 6},
                                           KillCase{{0, 0, 2, 0}, 20, 2},
                                           KillCase{{0, 0, 0, 0}, 0, 0}));  // a level without enemies

TEST_F(DialogFinishTest, TheFirstThreeCasualLevelsPayNothingAndCountNothing) {
    // A living hostage is on the scene throughout, so the missing hostage counters below come from
    // the level names and not from an empty scene.
    hostage(Type::HOSTAGE_MEN);
    for (const char* name : {"1", "2", "3"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(DialogFinish::paysKillMoney(name));
        show().showCasualResult(name, 3, {2, 2, 2, 2});
        EXPECT_TRUE(shown(dialog->star));
        EXPECT_FALSE(shown(dialog->HeadShotBonusPanel));
        EXPECT_FALSE(shown(dialog->HostagePanel2));
        dialog->gameObject().setActive(false);
    }
    // The keys must be absent, not merely 0: these levels write nothing at all.
    for (const auto& key : {StoredKeys::money(), StoredKeys::totalKills(), StoredKeys::headshotKills(),
                            StoredKeys::totalHostage(), StoredKeys::hostagesOfType(Type::HOSTAGE_MEN)})
        EXPECT_FALSE(key.exists()) << key.key();
    EXPECT_EQ(count("UpdateMoneyUI"), 0);

    // "4" is the first numbered level that pays. The hostage is counted once, which shows that the
    // three showings before left nothing behind.
    show().showCasualResult("4", 3, {2, 0, 0, 0});
    EXPECT_EQ(StoredKeys::money().get(), 2 * Const::MONEY_PER_HEADSHOT);
    EXPECT_EQ(StoredKeys::totalHostage().get(), 1);
}

TEST_F(DialogFinishTest, CasualResultShowsTheHeadlineAndTheEarnedStars) {
    show().showCasualResult("c_1", 2, {});
    EXPECT_EQ(title(), text(LanguageID::TARGET_ELIMIANTED));
    EXPECT_TRUE(shown(dialog->Title));
    EXPECT_FALSE(shown(dialog->Medal));
    ASSERT_TRUE(dialog->star);
    EXPECT_EQ(dialog->star->ea, 2);
    EXPECT_FLOAT_EQ(dialog->star->delay, 0.f);
    // With no delay between them both stars are up within 0.1 s.
    seconds(0.1f);
    EXPECT_EQ(dialog->star->shownCount(), 2);  // no delay between the stars
}

TEST_F(DialogFinishTest, RescuedHostagesCountPerKindAndReachTheBoard) {
    // Three hostages are placed but one loses its tag, so one man and one woman count: 2 in all.
    hostage(Type::HOSTAGE_MEN);
    hostage(Type::HOSTAGE_WOMEN);
    engine::GameObject& dead = hostage(Type::HOSTAGE_WOMEN);
    dead.setTag("Untagged");  // a figure that died is no hostage any more

    // Hostage mode: its own panel and headline, "+ n", the stars of the level.
    show().showHostageResult(3, {1, 0, 0, 0});
    EXPECT_EQ(StoredKeys::hostagesOfType(Type::HOSTAGE_MEN).get(), 1);
    EXPECT_EQ(StoredKeys::hostagesOfType(Type::HOSTAGE_WOMEN).get(), 1);
    EXPECT_TRUE(StoredKeys::hostagesOfType(Type::HOSTAGE_MEN).key() == "hostageHOSTAGE_MEN");
    EXPECT_EQ(StoredKeys::totalHostage().get(), 2);
    EXPECT_EQ(title(), text(LanguageID::Hostage_Rescued2));
    EXPECT_FALSE(shown(dialog->star));
    EXPECT_TRUE(shown(dialog->HostagePanel));
    EXPECT_FALSE(shown(dialog->HostagePanel2));
    seconds(2.05f);
    EXPECT_EQ(textOf(dialog->txtHostage), "+ 2");
    // The leaderboard gets the lifetime total, not the number of this level. Both are 2 here; the
    // second showing below tells them apart.
    ASSERT_EQ(engine::LocalLeaderboard::instance().reports().size(), 1u);
    EXPECT_EQ(engine::LocalLeaderboard::instance().reports()[0].board, "hostage");
    EXPECT_EQ(engine::LocalLeaderboard::instance().reports()[0].score, 2);
    EXPECT_EQ(count("UpdateHostageUI"), 1);

    // Other modes: the second panel with the bare number; headline and stars stay.
    dialog->gameObject().setActive(false);
    // The same two hostages are still on the scene and count again: the panel shows 2 for this
    // level, while the stored total and the board go to 2 + 2 = 4.
    show().showCasualResult("c_1", 1, {});
    EXPECT_TRUE(shown(dialog->HostagePanel2));
    EXPECT_FALSE(shown(dialog->HostagePanel));
    EXPECT_EQ(title(), text(LanguageID::TARGET_ELIMIANTED));
    EXPECT_TRUE(shown(dialog->star));
    seconds(2.05f);
    EXPECT_EQ(textOf(dialog->txtHostage2), "2");
    EXPECT_EQ(StoredKeys::totalHostage().get(), 4);
    EXPECT_EQ(engine::LocalLeaderboard::instance().reports().back().score, 4);
    EXPECT_EQ(count("UpdateHostageUI"), 2);
}

TEST_F(DialogFinishTest, NoHostageAliveLeavesTheHostageCountersAlone) {
    // Without a living hostage nothing is written, sent or reported, so not even a total of 0
    // appears in the store.
    show().showMissionResult("1/4", {});
    EXPECT_FALSE(shown(dialog->HostagePanel2));
    EXPECT_FALSE(StoredKeys::totalHostage().exists());
    EXPECT_EQ(count("UpdateHostageUI"), 0);
    EXPECT_TRUE(engine::LocalLeaderboard::instance().reports().empty());
}

TEST_F(DialogFinishTest, MissionResultShowsTheMedalWithTheStage) {
    // The stage is the level's place counted from 1 over the length of the run: m_2 is second of
    // five. A level that is not in the list gives 0.
    EXPECT_EQ(DialogFinish::missionStage("m_2", {"m_1", "m_2", "m_3", "m_4", "m_5"}), "2/5");
    EXPECT_EQ(DialogFinish::missionStage("x", {"m_1", "m_2"}), "0/2");

    runtime.setTimeScale(0.f);  // the medal pops on real time
    show().showMissionResult("2/5", {0, 1, 0, 0});
    engine::GameObject* medal = runtime.get(dialog->Medal);
    ASSERT_TRUE(medal);
    EXPECT_TRUE(medal->activeSelf());
    EXPECT_FALSE(shown(dialog->Title));
    EXPECT_FALSE(shown(dialog->star));
    EXPECT_EQ(medal->find("Text")->getComponent<engine::UiText>()->text(), "2/5");
    // The medal starts at 3.5 times its size and has shrunk to 1 within 0.45 s, although the
    // game's time scale is 0.
    EXPECT_NEAR(medal->transform().localScale().x, 3.5f, 0.01f);
    seconds(0.45f);
    EXPECT_NEAR(medal->transform().localScale().x, 1.f, 1e-4f);
    runtime.setTimeScale(1.f);
    EXPECT_EQ(StoredKeys::money().get(), Const::MONEY_PER_COLLIER);
}

// The buttons: after the start delay buttonNext rises 100 units to its place in 1 s; half a
// second later retry and exit rise from 100 units below buttonNext's place.
TEST_F(DialogFinishTest, ButtonsComeInStagedAfterTheStartDelay) {
    struct Case {
        const char* call;
        float delay;
    };
    // Each way of filling the dialog has its own start delay; the rest of the schedule is the same
    // for all three.
    for (Case c : {Case{"setStarNumber", 0.5f}, Case{"setStarMission", 0.2f}, Case{"setHostageStatic", 0.5f}}) {
        SCOPED_TRACE(c.call);
        engine::GameObject& next = button(dialog->buttonNext);
        engine::GameObject& retry = button(dialog->buttonReset);
        engine::GameObject& exit = button(dialog->buttonExit);
        DialogFinish& d = show();
        // The resting places are read before any slide begins. Read later, they would be points
        // somewhere on the way up.
        const float nextPlace = anchoredY(next), retryPlace = anchoredY(retry);
        // A living hostage is there for the call and is destroyed right after it, so the next case
        // does not count it as well.
        engine::GameObject& rescued = hostage(Type::HOSTAGE_MEN);
        if (std::string(c.call) == "setStarNumber") d.setStarNumber(3);
        else if (std::string(c.call) == "setStarMission") d.setStarMission("1/4");
        else d.setHostageStatic();
        runtime.destroyNow(rescued);

        // The delay in frames at 60 a second: 0.5 s is 30 and 0.2 s is 12. Rounding matters
        // because a float product just below 12 would be cut to 11.
        const int start = static_cast<int>(std::lround(c.delay * 60.f));
        // Checks one frame before and one after the due moment, so a rounding error of a frame's
        // time does not upset the test.
        frames(start - 1);
        EXPECT_FALSE(next.activeSelf());
        frames(2);
        ASSERT_TRUE(next.activeSelf());
        // The slide has only just begun: the button is below its place by more than 60 but less
        // than 100 units.
        EXPECT_LT(anchoredY(next), nextPlace - 60.f);
        EXPECT_GT(anchoredY(next), nextPlace - 100.f);
        EXPECT_FALSE(retry.activeSelf());
        // Now 29 frames after the due moment of buttonNext, one short of the half second; the two
        // frames below step over it.
        frames(28);  // 0.5 s after buttonNext
        EXPECT_FALSE(retry.activeSelf());
        frames(2);
        ASSERT_TRUE(retry.activeSelf());
        ASSERT_TRUE(exit.activeSelf());
        EXPECT_LT(anchoredY(retry), retryPlace - 60.f);
        // Retry and exit start 30 frames after buttonNext and slide for 60. This wait ends at
        // frame 91, when all three have arrived.
        frames(60);
        EXPECT_NEAR(anchoredY(next), nextPlace, 0.01f);
        EXPECT_NEAR(anchoredY(retry), retryPlace, 0.01f);
        EXPECT_NEAR(anchoredY(exit), retryPlace, 0.01f);
        dialog->gameObject().setActive(false);
    }
}

TEST_F(DialogFinishTest, ShowingAgainClearsTheLastResult) {
    hostage(Type::HOSTAGE_WOMEN);
    show().showMissionResult("1/4", {3, 0, 0, 0});
    engine::GameObject& next = button(dialog->buttonNext);
    const float place = anchoredY(next);
    // The mission delay is 0.2 s, so the dialog is hidden about 0.1 s into the slide, with the
    // button away from its place.
    seconds(0.3f);  // hidden in the middle of the buttons' slide
    dialog->gameObject().setActive(false);
    show();
    EXPECT_FALSE(shown(dialog->Medal));
    EXPECT_FALSE(shown(dialog->HeadShotBonusPanel));
    EXPECT_FALSE(shown(dialog->HostagePanel));
    EXPECT_FALSE(shown(dialog->HostagePanel2));
    for (auto* b : {&dialog->buttonNext, &dialog->buttonReset, &dialog->buttonExit}) EXPECT_FALSE(shown(*b));
    for (auto* t : {&dialog->txtHeadShot, &dialog->txtMoneyHeadShot, &dialog->txtHostage, &dialog->txtHostage2})
        EXPECT_EQ(textOf(*t), "");
    // Long enough for a leftover tween or delayed call to show itself by writing a text or
    // switching a button on.
    seconds(3.f);  // nothing of the last showing comes back
    EXPECT_EQ(textOf(dialog->txtMoneyHeadShot), "");
    EXPECT_FALSE(next.activeSelf());
    // The interrupted slide must not leave the button where it stopped, or each later showing
    // would start from a wrong place.
    EXPECT_NEAR(anchoredY(next), place, 0.01f);
}

// Planted by a second connection: the store refuses to write the money.
TEST_F(DialogFinishTest, AResultIsStoredWholeOrNotAtAll) {
    hostage(Type::HOSTAGE_MEN);
    // A raw connection to the same database file can add a trigger that makes one write fail while
    // the others would succeed.
    RawDatabase raw((dir.path() / "data" / "temp3.es3").string());
    ASSERT_TRUE(raw.exec("CREATE TRIGGER refuse BEFORE INSERT ON save_values WHEN NEW.key = 'mmm' "
                         "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END;"));
    show().showCasualResult("c_1", 3, {1, 1, 1, 1});
    // The kill and hostage counters could have been written, yet they are absent too: all writes
    // of a result stand or fall together.
    for (const auto& key : {StoredKeys::headshotKills(), StoredKeys::totalKills(), StoredKeys::money(),
                            StoredKeys::totalHostage(), StoredKeys::hostagesOfType(Type::HOSTAGE_MEN)})
        EXPECT_FALSE(key.exists()) << key.key();
    // Events and the leaderboard report wait for the stored result, so no listener shows money
    // that was never saved.
    EXPECT_EQ(count("UpdateMoneyUI") + count("UpdateHostageUI"), 0);
    EXPECT_TRUE(engine::LocalLeaderboard::instance().reports().empty());
    EXPECT_TRUE(engine::Log::contains("result bookkeeping was not stored; its notices were dropped"));

    ASSERT_TRUE(raw.exec("DROP TRIGGER refuse;"));
    dialog->gameObject().setActive(false);
    // The same result again, now with the trigger gone. 10 + 5 + 10 + 5 = 30 and one hostage show
    // that the refused attempt added nothing.
    show().showCasualResult("c_1", 3, {1, 1, 1, 1});
    EXPECT_EQ(StoredKeys::money().get(), 30);
    EXPECT_EQ(StoredKeys::totalHostage().get(), 1);
    EXPECT_EQ(count("UpdateMoneyUI"), 1);
}

// Stands in for the star row of the level pages, which the dialog drives by name.
struct StarRowProbe : engine::Component {
    // Static because the registry creates the probe and the test holds no pointer to it; the test
    // must therefore empty the list before it reads it.
    static inline std::vector<std::string> calls;
    void Reset() { calls.push_back("Reset"); }
    void setStar(int n) { calls.push_back("setStar " + std::to_string(n)); }
    // The operations are registered under the names the dialog calls, so it can drive the probe
    // without knowing its type.
    static void describe(engine::TypeBuilder<StarRowProbe>& t) {
        t.op("Reset", &StarRowProbe::Reset).op("setStar", &StarRowProbe::setStar);
    }
};

TEST_F(DialogFinishTest, HostageStarsGoToTheStarRow) {
    engine::GameObject* row = runtime.get(dialog->hostageStar);
    ASSERT_TRUE(row);
    // The shipped template's stand-in: its star effect.
    show().setHostageStar(2);
    seconds(0.6f);
    EXPECT_EQ(row->getComponent<engine::StarAwardEffect>()->shownCount(), 2);

    // Registering the probe under the name StarUIControl lets the dialog find it on the row; from
    // then on it gets the calls instead of the star effect.
    registry.add<StarRowProbe>("StarUIControl");
    row->attach(registry.create("StarUIControl"), "StarUIControl");
    StarRowProbe::calls.clear();
    dialog->setHostageStar(3);
    // Reset must come first, so that stars of an earlier result are cleared before the new ones
    // are set.
    EXPECT_EQ(StarRowProbe::calls, (std::vector<std::string>{"Reset", "setStar 3"}));
}

// The test levels have no enemy: each is won, and the dialog shown by the level manager,
// a second after it is placed; the result calls follow as the win routine makes them.
TEST_F(DialogFinishTest, TheButtonsMoveTheLevelManagerOn) {
    // Waits for the level to be won, fills the dialog and lets the buttons arrive. The ASSERT
    // lines leave only this lambda, not the test around it.
    auto won = [&](const char* level) {
        seconds(1.2f);
        ASSERT_TRUE(levels->isWin);
        ASSERT_TRUE(dialog->gameObject().activeSelf());
        dialog->showCasualResult(level, 3, {});
        // A start delay of 0.5 s, the half second before the later buttons and their 1 s slide
        // make 2.0 s.
        seconds(2.1f);  // all three buttons are in
    };
    playCasual("c_1");
    won("c_1");
    dialog->buttonNext->click();
    EXPECT_EQ(levels->levelname, "c_2");
    // Placing the next level clears the win, so the following won() waits for a fresh one and
    // cannot pass on the old flag.
    EXPECT_FALSE(levels->isWin);
    EXPECT_FALSE(dialog->gameObject().activeSelf());  // the next placement hides it

    won("c_2");
    dialog->buttonReset->click();  // the same level again
    EXPECT_EQ(levels->levelname, "c_2");
    EXPECT_FALSE(levels->isWin);
    EXPECT_FALSE(dialog->gameObject().activeSelf());

    won("c_2");
    dialog->buttonExit->click();
    EXPECT_EQ(levels->levelname, "-1");
    EXPECT_FALSE(dialog->gameObject().activeSelf());
}

}  // namespace
