/*
 * Drives the shipped factory page from both ends: tests press its buttons or call its slots,
 * machines and product dialog directly, then compare the stored keys with what the page shows.
 * Tests that need a run under way or finished write it to the store before opening the page,
 * because the page builds its state from those keys. From there control goes from a hired worker
 * to the countdown, then to the collect button, and from the product dialog back to an idle
 * machine. Time moves only through stepped frames or a changed catalogue clock, so an hour's run
 * needs no real waiting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/tween/TweenAnimation.h"
#include "engine/ui/UiButton.h"
#include "game/core/Const.h"
#include "game/core/StoredKeys.h"
#include "game/economy/BoxMachine.h"
#include "game/economy/DialogFactory.h"
#include "game/economy/DialogOpenProduct.h"
#include "game/economy/ItemSheepFarm.h"
#include "game/economy/MachineFactory.h"
#include "game/economy/ProductFactory.h"
#include "game/ui/TweenStepEvent.h"
#include "tests/game/economy/FactoryFixture.h"

using namespace game;
using W = EnumState::WORKER_ID;

namespace {

using FactoryTest = economytest::FactoryScene;

// The one log line let through is the clock notice; anything else logged while the page opens or
// runs its first frames fails the test and is printed.
TEST_F(FactoryTest, TheFactoryPageOpensWithoutALogLineAndStandsInForTheMenu) {
    engine::Log::clear();
    openFactory();
    frames(5);
    for (const std::string& line : engine::Log::lines()) EXPECT_TRUE(line == "currentdate is null ") << line;
    EXPECT_EQ(all<MachineFactory>().size(), 3u);
    // A set drops duplicates, so six ids from the slots mean that no two of them share a worker
    // id, and with it their stored keys.
    std::set<W> ids;
    for (ItemSheepFarm* s : all<ItemSheepFarm>()) ids.insert(s->workerID);
    EXPECT_EQ(ids.size(), 6u);  // every slot its own keys
    EXPECT_FALSE(menuPanel->activeSelf());
    closeFactory();
    EXPECT_TRUE(menuPanel->activeSelf());
    EXPECT_TRUE(all<MachineFactory>().empty());
}

// Goes through the page's own buttons rather than the methods behind them, so a button wired to
// the wrong machine or slot shows up here.
TEST_F(FactoryTest, ThePageButtonsReachTheirMachinesAndSlots) {
    // The sum covers exactly what is pressed below: 1000 to open the second slot, 100 to hire into
    // it and 2000 for machine 1's upgrade. The balance must therefore end at 0.
    StoredKeys::money().set(1000 + 100 + 2000);
    StoredKeys::machineLevel(2).set(2);  // machine 2 is at the top: its button is hidden
    openFactory();
    engine::Log::clear();
    // A press counts only if the button is active along with all its parents, as it would be for a
    // player. ASSERT_TRUE leaves just the lambda, so after a failed press the test still goes on
    // to the next one.
    auto press = [this](engine::ObjectHandle h) {
        engine::GameObject* o = runtime.get(h);
        ASSERT_TRUE(o && o->activeInHierarchy());
        o->getComponent<engine::UiButton>()->click();
        frames(1);
    };
    press(slot(W::WORKER2).btnLock);
    EXPECT_FALSE(StoredKeys::workerLock(W::WORKER2, true).get());
    press(slot(W::WORKER2).btnAdd);
    EXPECT_TRUE(StoredKeys::working(W::WORKER2).get());
    EXPECT_TRUE(slot(W::WORKER2).handRobot->isPlaying());  // this slot's own arm
    EXPECT_FALSE(slot(W::WORKER1).handRobot->isPlaying());
    press(machine(1).btnUpgrade);
    EXPECT_EQ(StoredKeys::machineLevel(1).get(), 1);
    EXPECT_FALSE(shown(machine(2).btnUpgrade));
    EXPECT_EQ(textOf(machine(2).LVtext), "Lv.3");
    EXPECT_EQ(StoredKeys::money().get(), 0);
    // The log was cleared after the page had opened, so here not even the clock notice is
    // accepted.
    for (const std::string& line : engine::Log::lines()) ADD_FAILURE() << line;

    closeFactory();
    // Moving the stored end one second behind the clock finishes the run without waiting an hour.
    // It is done while the page is closed, so the reopened page reads it as a finished run.
    StoredKeys::machineTimeTarget(1).set(maps->currentdate.addSeconds(-1).toGeneralText());
    openFactory();
    frames(1);
    press(machine(1).btnCollect);
    // The dialog's opening animation has to end before the amount is rolled, and there is nothing
    // to collect until then.
    seconds(1.f);
    DialogOpenProduct* d = productDialog();
    ASSERT_TRUE(d);
    press(d->btnCollect);
    // -1 in the product key means that no product is waiting.
    EXPECT_EQ(StoredKeys::product(1).get(), -1);
    EXPECT_EQ(ShownMessages::toasts().size(), 1u);
    seconds(0.5f);
    EXPECT_FALSE(productDialog());
    // The arm stops at the end of its step once the run is over.
    EXPECT_FALSE(slot(W::WORKER2).handRobot->isPlaying());
}

TEST_F(FactoryTest, AWorkingSlotsArmPressesFromWhereThePagePutsIt) {
    storeRun(1200);
    // Opened without openFactory(), which would run a frame first. The loop below has to see the
    // arm from its very first frame, where a wrong starting height would show.
    factory = openWith<DialogFactory>("Ovenbird/DialogFactory", pageCanvas);
    ASSERT_TRUE(factory);
    engine::GameObject& arm = slot(W::WORKER1).handRobot->gameObject();
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 90; ++i) {
        frames(1);
        low = std::min(low, arm.transform().localPosition().y);
        high = std::max(high, arm.transform().localPosition().y);
    }
    // Between its press and rest heights of the page (102 and 122), never from 0.
    EXPECT_GT(low, 101.f);
    EXPECT_LT(high, 123.f);
    // The two heights are 20 apart, so a spread above 15 shows that the arm really moves and
    // doesn't just rest inside the allowed band.
    EXPECT_GT(high - low, 15.f);
}

// Follows one run from payment to product: the hire takes the 100, stores an end moment an hour
// ahead and starts the conveyor, and the countdown is then watched frame by frame.
TEST_F(FactoryTest, OneWorkerCountsDownAnHourAndTheProductFollowsTheLastSecond) {
    StoredKeys::money().set(100);
    openFactory();
    slot(W::WORKER1).add();
    EXPECT_EQ(StoredKeys::money().get(), 0);
    EXPECT_TRUE(StoredKeys::machineProgress(1).get());
    EXPECT_NEAR(storedSecondsLeft(), 3600.0, 1.0);
    EXPECT_DOUBLE_EQ(machine().travelTimeSecond(), 3600.0);
    EXPECT_TRUE(machine().BoxMachine->play);

    // Every text shown, in order, until the product is out (quarter-second frames).
    std::vector<std::string> shownTexts;
    // Stays -1 until the time left is first seen below 0, becomes 0 on that frame and then grows
    // by one per frame until the collect button ends the loop.
    int framesAfterLast = -1;
    // Four frames make a second, so the limit is 3700 seconds: 100 more than the run needs, which
    // keeps a run that never finishes from looping forever.
    for (int i = 0; i < 4 * 3700 && !shown(machine().btnCollect); ++i) {
        frames(1, 0.25f);
        std::string t = timeText();
        // Four frames share each second, so a text is kept only when it differs from the last one.
        // The list then holds one entry per second shown.
        if (shownTexts.empty() || shownTexts.back() != t) shownTexts.push_back(t);
        if (machine().travelTimeSecond() < 0 && framesAfterLast < 0) framesAfterLast = 0;
        else if (framesAfterLast >= 0) ++framesAfterLast;
    }
    ASSERT_TRUE(shown(machine().btnCollect));
    EXPECT_EQ(framesAfterLast, 1);  // on the frame after the tick that went below 0
    // The first frame already shows 3599 seconds, and counting down to 0 gives 3600 different
    // texts. A skipped second would make the list shorter, and a text that flickered back would
    // make it longer.
    EXPECT_EQ(shownTexts.size(), 3600u);
    EXPECT_EQ(shownTexts.front(), "59m 59s");
    EXPECT_EQ(shownTexts.back(), "0m 0s");
    // The time left does go below 0 before the product appears, but that value must not reach the
    // label.
    EXPECT_TRUE(std::none_of(shownTexts.begin(), shownTexts.end(), [](const std::string& s) { return s.find('-') != s.npos; }));

    // Finished: the product drawn at the start shows; the screen, boxes and arm stop.
    EXPECT_FALSE(shown(machine().btnTime));
    EXPECT_FALSE(shown(machine().screen));
    EXPECT_FALSE(machine().BoxMachine->play);
    EXPECT_FALSE(StoredKeys::machineProgress(1).get());
    ASSERT_TRUE(machine().product());
    auto* product = machine().product()->getComponent<ProductFactory>();
    const int drawn = StoredKeys::product(1).get();
    EXPECT_EQ(product->product(), drawn);
    // The pictures are listed in the order of the product numbers, so the stored number picks the
    // one that has to be visible.
    EXPECT_TRUE(shown(std::array{product->imgMoney, product->imgGrenade, product->imgRocket}[size_t(drawn)]));
    EXPECT_TRUE(slot(W::WORKER1).handRobot->gameObject().getComponent<TweenStepEvent>()->pause);
}

// The 1100 pays for opening the second slot (1000) and hiring into it (100). A worker joining a
// run that is under way cuts the remaining time in half, both on the page and in the stored end
// moment.
TEST_F(FactoryTest, ASecondWorkerHalvesTheTimeLeftOnce) {
    StoredKeys::money().set(1000 + 100);
    storeRun(3001);
    openFactory();  // its first tick counts one second
    ASSERT_DOUBLE_EQ(machine().travelTimeSecond(), 3000.0);
    const std::string before = StoredKeys::machineTimeTarget(1).get();
    ItemSheepFarm& second = slot(W::WORKER2);
    second.unlock();
    second.add();
    EXPECT_EQ(StoredKeys::money().get(), 0);
    auto was = engine::DateTime::parseGeneral(before), now = engine::DateTime::parseGeneral(StoredKeys::machineTimeTarget(1).get());
    ASSERT_TRUE(was && now);
    // With 3000 seconds left, half is 1500, so the stored end must move exactly 1500 seconds
    // earlier. Comparing two stored ends keeps the running clock out of the result.
    EXPECT_DOUBLE_EQ((*was - *now).totalSeconds(), 1500.0);
    EXPECT_NEAR(machine().travelTimeSecond(), 1500.0, 1.0);
    EXPECT_NEAR(storedSecondsLeft(), 1500.0, 1.0);
    second.add();  // the slot is working: no second payment, no second halving
    EXPECT_EQ(StoredKeys::money().get(), 0);
    // Writing the parsed end back as text gives the string stored after the first hire, so
    // equality means the second press left the end moment alone.
    EXPECT_EQ(StoredKeys::machineTimeTarget(1).get(), engine::DateTime(*now).toGeneralText());
}

// The halving depends on a run being under way, not on which slot is used: the first worker in
// gets the full hour even from the second slot, and a product from 0 to 2 is drawn at once.
TEST_F(FactoryTest, ASecondWorkerOnAnIdleMachineStartsANormalRun) {
    StoredKeys::money().set(100);
    StoredKeys::workerLock(W::WORKER2, true).set(false);
    openFactory();
    slot(W::WORKER2).add();
    EXPECT_DOUBLE_EQ(machine().travelTimeSecond(), 3600.0);
    EXPECT_NEAR(storedSecondsLeft(), 3600.0, 1.0);
    EXPECT_FALSE(slot(W::WORKER1).isWorking());
    const int product = StoredKeys::product(1).get();
    EXPECT_TRUE(product >= 0 && product < 3);
}

// One time span and the exact label expected for it.
struct SpanCase {
    double seconds;
    const char* text;
};
class TimeLeftText : public ::testing::TestWithParam<SpanCase> {};
// The formatter is static, so it is checked without opening a page. For example, 3725 seconds are
// 1 hour, 2 minutes and 5 seconds, and the label drops the 5 because it shows two units at most.
TEST_P(TimeLeftText, ReadsAsHoursAndMinutesFromAnHourElseMinutesAndSeconds) {
    EXPECT_EQ(MachineFactory::timeLeftText(GetParam().seconds), GetParam().text);
}
INSTANTIATE_TEST_SUITE_P(Spans, TimeLeftText,
                         ::testing::Values(SpanCase{3725, "1h 2m"}, SpanCase{18180, "5h 3m"}, SpanCase{725, "12m 5s"},
                                           SpanCase{3599, "59m 59s"}, SpanCase{0, "0m 0s"},
                                           SpanCase{3600, "1h 0m"},  // not "0m 0s" with an hour to go
                                           // Two thousand years: the day count is not part of the text.
                                           SpanCase{2000 * 365.0 * 86400 + 7 * 3600 + 9 * 60, "7h 9m"}));

// The button shows the price of the level being bought, not of the current one: from level index 0
// it asks for the second price, 2000, and from index 1 for the third, 5000. The label adds one to
// the index, so index 0 reads as Lv.1.
TEST_F(FactoryTest, UpgradesCostTheNextLevelAndStopAtTheTop) {
    StoredKeys::money().set(1999);
    storeRun(600);
    openFactory();
    MachineFactory& m = machine();
    engine::GameObject* price = runtime.get(m.btnUpgrade)->find("Text");
    EXPECT_EQ(textOf(m.LVtext), "Lv.1");
    EXPECT_EQ(price->getComponent<engine::UiText>()->text(), "2000");  // Levers[1]

    m.Upgrade();  // one short
    EXPECT_EQ(StoredKeys::money().get(), 1999);
    EXPECT_EQ(m.getLevel(), 0);
    EXPECT_EQ(dialogs("DialogAlertCoin"), 1);

    // Exactly enough for both upgrades that are left, so any wrong price leaves a balance or
    // blocks the second one.
    StoredKeys::money().set(2000 + 5000);
    // Kept from before the upgrade, to show that the worker already in the slot gets a different
    // picture while the run goes on.
    engine::GameObject* firstPicture = slot(W::WORKER1).workerPicture();
    m.Upgrade();
    EXPECT_EQ(StoredKeys::money().get(), 5000);
    EXPECT_EQ(StoredKeys::machineLevel(1).get(), 1);
    EXPECT_EQ(textOf(m.LVtext), "Lv.2");
    EXPECT_EQ(price->getComponent<engine::UiText>()->text(), "5000");
    EXPECT_NE(slot(W::WORKER1).workerPicture(), firstPicture);  // the new level's worker
    // rfind with position 0 matches only at the start of the name, so the object's name may carry
    // an ending after Worker2.
    EXPECT_EQ(slot(W::WORKER1).workerPicture()->name().rfind("Worker2", 0), 0u);
    // One notice so far: the refused upgrade must not have announced a change of money.
    EXPECT_EQ(count("UpdateMoneyUI"), 1);

    m.Upgrade();
    EXPECT_EQ(StoredKeys::money().get(), 0);
    EXPECT_EQ(textOf(m.LVtext), "Lv.3");
    EXPECT_FALSE(shown(m.btnUpgrade));
    // Plenty of money, so it is the top level that stops the next upgrade and not the price.
    StoredKeys::money().set(9000);
    m.Upgrade();  // at the top nothing happens
    EXPECT_EQ(StoredKeys::money().get(), 9000);
    EXPECT_EQ(StoredKeys::machineLevel(1).get(), 2);

    closeFactory();  // the level is stored: a new page shows it
    openFactory();
    EXPECT_EQ(textOf(machine().LVtext), "Lv.3");
}

// A level beyond the last one is shown as the last one, here 7 as index 2, while the store keeps
// its value.
TEST_F(FactoryTest, AStoredLevelTheMachineDoesNotHaveShowsTheNearestAndIsLogged) {
    StoredKeys::machineLevel(1).set(7);
    openFactory();
    EXPECT_EQ(machine().getLevel(), 2);
    EXPECT_TRUE(engine::Log::contains("factory: machine 1 stored level 7 outside 0..2"));
    EXPECT_EQ(StoredKeys::machineLevel(1).get(), 7);  // nothing rewritten
}

// A slot payment with the money at hand; `pays` tells whether that covers the price, which is 1000
// to unlock and 100 to hire.
struct PayCase {
    const char* name;
    bool unlockFirst;  // unlock the closed slot WORKER2, else hire into the open WORKER1
    int money;
    bool pays;
};
class SlotPayments : public FactoryTest, public ::testing::WithParamInterface<PayCase> {};
TEST_P(SlotPayments, PayOnceEachAndChangeNothingWhenShort) {
    const PayCase& c = GetParam();
    StoredKeys::money().set(c.money);
    openFactory();
    ItemSheepFarm& s = slot(c.unlockFirst ? W::WORKER2 : W::WORKER1);
    const int price = c.unlockFirst ? 1000 : 100;
    // Pressed twice on purpose. With 900 a hire leaves 800, enough for another, so a second charge
    // would show in the balance. With exactly 100 a second attempt to pay would raise the alert.
    for (int press = 0; press < 2; ++press) c.unlockFirst ? s.unlock() : s.add();
    // When money is short, both presses raise the alert, since the first one changed nothing.
    EXPECT_EQ(dialogs("DialogAlertCoin"), c.pays ? 0 : 2);
    EXPECT_EQ(StoredKeys::money().get(), c.pays ? c.money - price : c.money);
    EXPECT_EQ(count("UpdateMoneyUI"), c.pays ? 1 : 0);
    if (c.unlockFirst) {
        EXPECT_EQ(StoredKeys::workerLock(W::WORKER2, true).get(), !c.pays);
        EXPECT_EQ(shown(s.btnLock), !c.pays);
        EXPECT_EQ(shown(s.btnAdd), c.pays);
        // The same label serves both prices: 1000 to open the slot, then 100 to hire once it is
        // open.
        EXPECT_EQ(textOf(s.textCoinUnlock), c.pays ? "100" : "1000");
    } else {
        EXPECT_EQ(StoredKeys::working(W::WORKER1).get(), c.pays);
        // The text "null" stands for a machine without a run, so any other value means that the
        // hire stored an end moment.
        EXPECT_EQ(StoredKeys::machineTimeTarget(1).get() != "null", c.pays);
        EXPECT_EQ(shown(s.CoinPanel), !c.pays);
        EXPECT_EQ(s.workerPicture() != nullptr, c.pays);
    }
}
INSTANTIATE_TEST_SUITE_P(Slots, SlotPayments,
                         ::testing::Values(PayCase{"UnlockShort", true, 999, false}, PayCase{"UnlockExact", true, 1000, true},
                                           PayCase{"UnlockRich", true, 5000, true}, PayCase{"HireShort", false, 99, false},
                                           PayCase{"HireExact", false, 100, true}, PayCase{"HireRich", false, 900, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(FactoryTest, TheConveyorSendsABoxEveryTwoSecondsWhileProducing) {
    StoredKeys::money().set(100);
    openFactory();
    // Boxes are children of this object, so its child count is the number of boxes now on the
    // belt.
    engine::GameObject& spawn = machine().BoxMachine->gameObject();
    seconds(3.f);
    EXPECT_EQ(spawn.childCount(), 0u);  // idle: no boxes
    slot(W::WORKER1).add();
    std::vector<size_t> counts;
    for (int s = 0; s < 12; ++s) {
        seconds(1.f);
        counts.push_back(spawn.childCount());
    }
    // One box per two seconds, each gone after its five-second ride: never more than three.
    EXPECT_EQ(*std::max_element(counts.begin(), counts.end()), 3u);
    // The first six samples are left out because the belt is still filling up from empty.
    EXPECT_GE(*std::min_element(counts.begin() + 6, counts.end()), 2u);
    engine::GameObject* box = spawn.child(0);
    ASSERT_TRUE(box);
    EXPECT_LT(box->transform().localPosition().x, 0.f);  // riding off to the left
}

TEST_F(FactoryTest, ARunGoesOnWhileTheDialogIsClosedAndAcrossARestart) {
    StoredKeys::money().set(100);
    openFactory();
    slot(W::WORKER1).add();
    closeFactory();
    // Only the clock moves while the page is closed. The stored end stays put, so 3600 seconds
    // become 2600 when the page opens again.
    maps->currentdate = maps->currentdate.addSeconds(1000);
    openFactory();
    EXPECT_NEAR(machine().travelTimeSecond(), 2600.0, 1.0);
    EXPECT_TRUE(slot(W::WORKER1).isWorking());
    EXPECT_TRUE(slot(W::WORKER1).workerPicture());
    closeFactory();

    // The program ends; the store is all that is left. The clock is fetched again later.
    restartStore();
    // Together with the 1000 seconds from before this makes 3700, which is 100 past the end of the
    // hour.
    maps->currentdate = maps->currentdate.addSeconds(2700);
    openFactory();
    frames(2);
    EXPECT_TRUE(shown(machine().btnCollect));
    EXPECT_TRUE(machine().product());
}

TEST_F(FactoryTest, AProductRolledAtLevelTwoStaysInItsRange) {
    StoredKeys::machineLevel(1).set(2);
    const struct {
        int product;
        int low, high;  // inclusive
        int scale;
    } cases[] = {{Const::PRODUCT_MONEY, 300, 800, 100}, {Const::PRODUCT_GRENADE, 5, 8, 1}, {Const::PRODUCT_ROCKET, 4, 6, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product);
        std::set<int> seen;
        for (int i = 0; i < 120; ++i) {
            // The dialog is opened on its own, without a factory run. The product has to be set
            // before onComplete(), which rolls the amount and is called directly to skip the
            // opening animation.
            auto* d = openWith<DialogOpenProduct>("Ovenbird/DialogOpenProduct", uiCanvas);
            ASSERT_TRUE(d);
            d->SetProductId(1, c.product);
            d->onComplete();
            seen.insert(d->rolledAmount());
            // Destroyed at once, so the next roll starts with a new dialog and 120 of them don't
            // pile up.
            runtime.destroyNow(d->gameObject());
        }
        std::set<int> every;
        for (int v = c.low; v <= c.high; v += c.scale) every.insert(v);
        // Equal sets prove two things: no roll left the range or its step, and each allowed amount
        // came up. Money at this level has six, from 300 to 800 in hundreds, so 120 rolls leave
        // ample room to see them.
        EXPECT_EQ(seen, every);
    }
}

// No grenade count is stored here, so the rolled 3 to 6 must be added to the default of 5 and not
// to 0.
TEST_F(FactoryTest, GrenadesOnAFreshInstallAddToTheDefaultStock) {
    DialogOpenProduct* d = collectFinished(Const::PRODUCT_GRENADE);
    ASSERT_TRUE(d);
    const int rolled = d->rolledAmount();
    EXPECT_TRUE(rolled >= 3 && rolled <= 6);
    EXPECT_EQ(StoredKeys::product(1).get(), -1);  // taken once rolled
    EXPECT_TRUE(shown(d->txtGrenade));
    EXPECT_EQ(textAt(d->txtGrenade), std::to_string(rolled));
    d->Collect();
    d->Collect();  // a second press adds nothing
    EXPECT_EQ(StoredKeys::grenades().get(), 5 + rolled);
    EXPECT_EQ(ShownMessages::toasts(), (std::vector<std::string>{std::to_string(rolled) + " Grenade Added"}));
    seconds(0.5f);
    EXPECT_FALSE(productDialog());
    // The machine is idle again and its slots empty: every run needs new workers.
    EXPECT_EQ(StoredKeys::machineTimeTarget(1).get(), "null");
    EXPECT_FALSE(StoredKeys::working(W::WORKER1).get());
    EXPECT_TRUE(shown(slot(W::WORKER1).btnAdd));
}

TEST_F(FactoryTest, ADoubledCollectAfterAWatchedVideoAddsTwice) {
    StoredKeys::money().set(40);
    DialogOpenProduct* d = collectFinished(Const::PRODUCT_MONEY);
    ASSERT_TRUE(d);
    const int rolled = d->rolledAmount();
    d->CollectX2();
    EXPECT_EQ(textOf(d->txcCollectX2), "Loading");
    seconds(0.6f);  // loaded: the video shows
    // One video asked for (the menu's banner loads beside it).
    EXPECT_EQ(std::count_if(adverts->loads().begin(), adverts->loads().end(),
                            [](const auto& l) { return l.format == engine::AdFormat::RewardedVideo; }),
              1);
    // Waits for the video's full length and a little more, so the reward and the close that
    // follows it have both arrived.
    seconds(adverts->settings().videoSeconds + 0.5f);
    EXPECT_EQ(StoredKeys::money().get(), 40 + 2 * rolled);
    EXPECT_EQ(ShownMessages::toasts(), (std::vector<std::string>{std::to_string(2 * rolled) + " Money Added"}));
    EXPECT_EQ(count("RewandSuccess:"), 1);
    EXPECT_EQ(count("RewandFail:"), 1);  // the close after the reward changes nothing
    // The doubled amount is paid as one sum, with one toast and one money notice, not as two
    // collects.
    EXPECT_EQ(count("UpdateMoneyUI"), 1);
}

// Both ways of missing the reward must end alike: nothing paid, the failure caption shown, and the
// plain collect button back and paying the single amount.
TEST_F(FactoryTest, AFailedOrCutShortVideoLeavesTheSingleCollect) {
    for (bool failLoad : {true, false}) {
        SCOPED_TRACE(failLoad ? "load fails" : "closed early");
        StoredKeys::money().set(0);
        ShownMessages::clear();
        adverts->settings().failLoads = failLoad;
        DialogOpenProduct* d = collectFinished(Const::PRODUCT_MONEY);
        ASSERT_TRUE(d);
        // Hidden by hand, so finding it visible later proves that the failure path shows it again.
        runtime.get(d->btnCollect)->setActive(false);  // as a template might hide it
        d->CollectX2();
        seconds(0.6f);
        if (!failLoad) {
            auto video = menu->gameObject().getComponent<economytest::StandInRewandAd>();
            if (video) adverts->close(video->video());
            else if (auto showing = adverts->showingOverlay()) adverts->close(*showing);
            frames(2);
        }
        EXPECT_EQ(StoredKeys::money().get(), 0);
        EXPECT_TRUE(shown(d->btnCollect));
        EXPECT_EQ(textOf(d->txcCollectX2), "Fail Loading ");
        const int rolled = d->rolledAmount();
        d->Collect();
        EXPECT_EQ(StoredKeys::money().get(), rolled);
        // The page and the dialog have to be gone before the next pass, which opens its own and
        // looks up the newest dialog.
        closeFactory();
        seconds(0.5f);
    }
}

// The stored product is cleared when the amount is rolled, not when it is collected. Closing the
// dialog therefore adds nothing to the stock of 5, and a reopened page has nothing left to offer.
TEST_F(FactoryTest, ClosingTheProductDialogLosesTheProduct) {
    DialogOpenProduct* d = collectFinished(Const::PRODUCT_ROCKET);
    ASSERT_TRUE(d);
    d->Close();
    seconds(0.5f);
    EXPECT_FALSE(productDialog());
    EXPECT_EQ(StoredKeys::rockets().get(), 5);
    EXPECT_EQ(StoredKeys::product(1).get(), -1);
    closeFactory();
    openFactory();
    frames(2);
    EXPECT_FALSE(shown(machine().btnCollect));
    EXPECT_FALSE(machine().product());
}

TEST_F(FactoryTest, AProductAlreadyTakenShowsNothingAndCollectingOpensNoDialog) {
    // A finished run whose product is already -1. The machine still offers its collect button,
    // because the end moment has passed, and pressing it must free the machine without a dialog.
    storeRun(-5, -1);
    openFactory();
    frames(2);
    ASSERT_TRUE(shown(machine().btnCollect));
    auto* product = machine().product()->getComponent<ProductFactory>();
    for (auto img : {product->imgMoney, product->imgGrenade, product->imgRocket}) EXPECT_FALSE(shown(img));
    machine().collect();
    frames(1);
    EXPECT_FALSE(productDialog());
    EXPECT_EQ(StoredKeys::machineTimeTarget(1).get(), "null");
}

TEST_F(FactoryTest, AnEndMomentThatDoesNotReadBackEndsTheRunNow) {
    storeRun(600);
    // Overwrites only the end moment, so the rest of the store still describes a running machine.
    // The unreadable text counts as a run that is over; otherwise the machine would stay busy with
    // no end.
    StoredKeys::machineTimeTarget(1).set("not a date");
    openFactory();
    frames(3);
    EXPECT_TRUE(shown(machine().btnCollect));
    EXPECT_TRUE(std::any_of(engine::Log::lines().begin(), engine::Log::lines().end(),
                            [](const std::string& l) { return l.find("\"not a date\" is not a date-time") != l.npos; }));
}

}  // namespace
