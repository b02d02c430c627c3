/*
 * Checks the statistics dialog, which copies stored counters into text labels when it opens and
 * does not update them later. The tests therefore write StoredKeys first, open the dialog and then
 * compare labels; a new value needs a new dialog. Some labels shorten large numbers with K or M
 * and others print them in full, and money has its own limit. The last test also clicks the
 * ranking buttons and the close button.
 */
#include <gtest/gtest.h>

#include "game/core/StoredKeys.h"
#include "game/results/DialogStatic.h"
#include "tests/game/results/ResultsFixture.h"

using namespace game;
using Type = EnumState::EnemyType;

namespace {

class DialogStaticTest : public resultstest::ResultsScene {
protected:
    DialogStatic* openDialog() { return openWith<DialogStatic>("Ovenbird/DialogStatic"); }
    // Looks below Panel/Ranks in the dialog's own tree and returns null if the object or its
    // UiButton is missing.
    engine::UiButton* rankButton(DialogStatic& d, const char* name) {
        engine::GameObject* o = d.gameObject().find(std::string("Panel/Ranks/") + name);
        return o ? o->getComponent<engine::UiButton>() : nullptr;
    }
};

TEST_F(DialogStaticTest, AFreshInstallShowsFiveGrenadesFiveRocketsAndZeros) {
    DialogStatic* d = openDialog();
    ASSERT_TRUE(d);
    EXPECT_EQ(textOf(d->TotalGrenade), "5");
    EXPECT_EQ(textOf(d->TotalRocket), "5");
    // The list holds pointers to the dialog's fields, which must all have one type for the loop to
    // compile. Here no key has been written, so these labels show their defaults.
    for (auto* t : {&d->TotalKill, &d->TotalHeadshot, &d->TotalAccident, &d->TotalBomb, &d->TotalBullet,
                    &d->totalHostage, &d->totalHostage_Men, &d->totalHostage_Women, &d->TotalMoney, &d->starCalsual,
                    &d->starMisson, &d->skyScore, &d->txtHostageNumber}) {
        ASSERT_TRUE(*t);
        EXPECT_EQ((*t)->text(), "0") << (*t)->gameObject().path();
    }
}

TEST_F(DialogStaticTest, CountersShowAbbreviatedOrPlainAsEachOneReads) {
    // Values sit on both sides of the limits: 999 stays whole and 1000 becomes 1K. The rest is cut
    // off, not rounded, so 1999 gives 1K and 2500000 gives 2M.
    StoredKeys::totalKills().set(12345);
    StoredKeys::headshotKills().set(999);
    StoredKeys::colliderKills().set(1000);
    StoredKeys::bombKills().set(2500000);
    StoredKeys::bulletKills().set(7);
    StoredKeys::totalHostage().set(16000);
    StoredKeys::hostagesOfType(Type::HOSTAGE_MEN).set(1999);
    StoredKeys::hostagesOfType(Type::HOSTAGE_WOMEN).set(3);
    StoredKeys::grenades().set(12345);
    // A stored zero must show as 0 and not fall back to the 5 that an absent key shows.
    StoredKeys::rockets().set(0);
    StoredKeys::starCalsual().set(15000);
    StoredKeys::starMisson().set(4);
    StoredKeys::bestSky().set(23456);
    DialogStatic* d = openDialog();
    ASSERT_TRUE(d);
    EXPECT_EQ(textOf(d->TotalKill), "12K");
    EXPECT_EQ(textOf(d->TotalHeadshot), "999");
    EXPECT_EQ(textOf(d->TotalAccident), "1K");
    EXPECT_EQ(textOf(d->TotalBomb), "2M");
    EXPECT_EQ(textOf(d->TotalBullet), "7");
    EXPECT_EQ(textOf(d->totalHostage), "16K");
    EXPECT_EQ(textOf(d->totalHostage_Men), "1K");
    EXPECT_EQ(textOf(d->totalHostage_Women), "3");
    EXPECT_EQ(textOf(d->TotalGrenade), "12345");
    EXPECT_EQ(textOf(d->TotalRocket), "0");
    EXPECT_EQ(textOf(d->starCalsual), "15000");
    EXPECT_EQ(textOf(d->starMisson), "4");
    EXPECT_EQ(textOf(d->skyScore), "23456");
    // The same hostage count appears twice: shortened to 16K in totalHostage and in full here.
    EXPECT_EQ(textOf(d->txtHostageNumber), "16000");
}

// Money is abbreviated only from 10000 on.
TEST_F(DialogStaticTest, MoneyIsAbbreviatedFromTenThousand) {
    // The other shortened counters switch at 1000, but 9999 is still written out for money. From
    // 10000 on the thousands are cut off as well, so 123456 gives 123K.
    for (auto [money, shown] : {std::pair{9999, "9999"}, std::pair{10000, "10K"}, std::pair{123456, "123K"}}) {
        StoredKeys::money().set(money);
        DialogStatic* d = openDialog();
        ASSERT_TRUE(d);
        EXPECT_EQ(textOf(d->TotalMoney), shown);
        // The labels are filled only on opening, so each amount needs its own dialog.
        runtime.destroyNow(d->gameObject());
    }
}

TEST_F(DialogStaticTest, ItReadsOnceAndItsButtonsShowTheBoards) {
    DialogStatic* d = openDialog();
    ASSERT_TRUE(d);
    // Written after opening on purpose: the label must keep the 0 it read.
    StoredKeys::money().set(500);
    frames(2);
    EXPECT_EQ(textOf(d->TotalMoney), "0");  // it does not follow later changes

    struct Case {
        const char* button;
        const char* board;
    };
    auto& boards = engine::LocalLeaderboard::instance();
    for (Case c : {Case{"Calsual", "casual"}, Case{"Misson", "mission"}, Case{"SkyDefend", "sky"},
                   Case{"Hostage", "hostage"}, Case{"All", ""}}) {
        SCOPED_TRACE(c.button);
        // Closes the board left open by the previous case, so that each check depends on its own
        // click.
        boards.closeOverlay();
        engine::UiButton* b = rankButton(*d, c.button);
        ASSERT_TRUE(b);
        b->click();
        EXPECT_EQ(boards.shownBoard(), std::optional<std::string>(c.board));
    }
    d->gameObject().find("Panel/Close")->getComponent<engine::UiButton>()->click();
    // The close takes effect within this frame; checking straight after the click would be too
    // early.
    frames(1);
    EXPECT_TRUE(runtime.findObjectsOfType<DialogStatic>(true).empty());
}

}  // namespace
