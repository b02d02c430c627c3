/*
 * Checks the shop page, the money label and the menu's play button against the stored keys. In the
 * shop, walking the list swaps a single preview figure, and a purchase goes through a confirm
 * dialog before money, ownership and the chosen character are stored together. A stored unlock
 * value of 0 marks a character as bought. The page and the labels read the store when they start,
 * so tests fill it first; later money changes reach the label only through the UpdateMoneyUI
 * notice.
 */
#include <gtest/gtest.h>

#include "engine/physics/RigidBody2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiButton.h"
#include "game/characters/Enemy.h"
#include "game/core/StoredKeys.h"
#include "game/economy/ButtonContinus.h"
#include "game/economy/MoneyZone.h"
#include "game/economy/PageShop.h"
#include "game/ui/DialogConfirmControl.h"
#include "tests/game/economy/EconomyFixture.h"

using namespace game;

namespace {

// The shipped shop page over the shipped character list: Ranger (id 0, free), Soldier
// (500), Builder (1000), Cool Guy (1500), Winter (2000), King (3000).
class ShopTest : public economytest::EconomyScene {
protected:
    // Keeps the page in `shop`, which caption() reads, so this has to run before any caption is
    // checked.
    PageShop& openShop() {
        shop = openWith<PageShop>("Ovenbird/DialogShop", pageCanvas);
        EXPECT_TRUE(shop);
        frames(1);
        return *shop;
    }
    // Answers the open confirm dialog, as its buttons do.
    void answer(bool yes) {
        // Exactly one dialog may be open, so a leftover from an earlier question fails here and is
        // not answered by mistake. The wait afterwards lets the dialog finish closing.
        auto controls = all<DialogConfirmControl>();
        ASSERT_EQ(controls.size(), 1u);
        yes ? controls.front()->onConfirmPostYes() : controls.front()->onConfirmPostNo();
        seconds(0.6f);
    }
    // Joins the name and the one-based position, as in "Builder 3/6" for id 2.
    std::string caption() const { return textOf(shop->title) + " " + textOf(shop->txtIndex); }

    PageShop* shop = nullptr;
};

TEST_F(ShopTest, OpensOnTheChosenCharacterWithOneStillPreviewFigure) {
    StoredKeys::player().set(2);
    StoredKeys::playerUnlock(2).set(0);
    PageShop& page = openShop();
    EXPECT_EQ(PageShop::instane(), &page);
    EXPECT_EQ(caption(), "Builder 3/6");
    // Bought: shown as owned and chosen.
    EXPECT_FALSE(shown(page.btnBuy));
    EXPECT_TRUE(shown(page.btnSelect));
    EXPECT_TRUE(shown(page.imgSelect));
    EXPECT_FALSE(shown(page.txtSelect));

    engine::GameObject* figure = page.preview();
    ASSERT_TRUE(figure);
    // The figure has no parent, so it doesn't go away with the page's own objects; leaving the
    // shop has to remove it as well, which is checked at the end.
    EXPECT_EQ(figure->parent(), nullptr);
    EXPECT_EQ(figure->transform().localScale().x, 2.f);
    auto* enemy = figure->getComponent<Enemy>();
    ASSERT_TRUE(enemy);
    // A kinematic body isn't pulled by gravity, which keeps the figure on its stand.
    EXPECT_EQ(runtime.get(enemy->body)->getComponent<engine::RigidBody2D>()->bodyType, engine::BodyType::Kinematic);
    const engine::Vec3 stand = runtime.get(page.pos)->transform().position();
    EXPECT_NEAR(figure->transform().position().x, stand.x, 1e-4);
    // Drawn over the page, under the dialogs.
    for (engine::Renderer* r : figure->getComponentsInChildren<engine::Renderer>(true)) {
        EXPECT_EQ(r->sortingLayer, engine::Canvas::kDefaultSortingLayer);
        EXPECT_GT(r->sortingOrder, 10);
        EXPECT_LT(r->sortingOrder, 100);
    }
    const engine::Vec3 before = figure->transform().position();
    seconds(1.f);
    EXPECT_NEAR(figure->transform().position().y, before.y, 0.05f);  // it stands still

    // Walking the list keeps exactly one figure, and stops at both ends.
    page.Next();
    page.Next();
    page.Next();
    page.Next();
    EXPECT_EQ(caption(), "King 6/6");
    page.Previus();
    EXPECT_EQ(caption(), "Winter 5/6");
    for (int i = 0; i < 6; ++i) page.Previus();
    EXPECT_EQ(caption(), "Ranger 1/6");
    frames(1);
    int figures = 0;
    // A replaced figure may still be listed while it is being destroyed, so only the others count.
    for (Enemy* e : all<Enemy>()) figures += e->gameObject().isBeingDestroyed() ? 0 : 1;
    EXPECT_EQ(figures, 1);

    page.Back();
    frames(1);
    EXPECT_TRUE(all<Enemy>().empty());
    EXPECT_FALSE(PageShop::instane());
}

// Buying also chooses: the 600 pays for Soldier at 500, and the stored character becomes 1 without
// a press on the select button. Going back to Ranger and selecting then stores 0.
TEST_F(ShopTest, ThePageButtonsBuyAndChoose) {
    StoredKeys::money().set(600);
    engine::Log::clear();
    PageShop& page = openShop();
    // Buttons are looked up by their path in the page and must be visible, so a renamed or hidden
    // one fails with its path in the message.
    auto press = [this, &page](const char* path) {
        engine::GameObject* o = page.gameObject().find(path);
        ASSERT_TRUE(o && o->activeInHierarchy()) << path;
        o->getComponent<engine::UiButton>()->click();
        frames(1);
    };
    press("Next");
    press("Bottom/BtnBuy");
    EXPECT_EQ(textOf(page.txtPrice), "500");
    answer(true);
    EXPECT_EQ(StoredKeys::money().get(), 100);
    EXPECT_EQ(StoredKeys::player().get(), 1);
    press("Previus");
    press("Bottom/BtnSelect");
    EXPECT_EQ(StoredKeys::player().get(), 0);
    for (const std::string& line : engine::Log::lines())
        if (line != "currentdate is null ") ADD_FAILURE() << line;
    press("Header/Back");
    EXPECT_FALSE(PageShop::instane());
    EXPECT_TRUE(menuPanel->activeSelf());
}

// Ranger's price in the list is 0, which is enough to count as owned. No unlock key is needed, and
// showing the character must not write one.
TEST_F(ShopTest, ACharacterPricedZeroIsOwnedWithoutAPurchase) {
    StoredKeys::player().set(1);  // chosen before, now not owned: still shown
    StoredKeys::playerUnlock(1).set(0);
    PageShop& page = openShop();
    page.Previus();
    EXPECT_EQ(caption(), "Ranger 1/6");
    EXPECT_TRUE(shown(page.btnSelect));
    EXPECT_FALSE(shown(page.btnBuy));
    EXPECT_TRUE(shown(page.txtSelect));  // owned, not the chosen one
    EXPECT_FALSE(StoredKeys::playerUnlock(0).exists());
}

// Spending the very last coin is allowed. Nothing is taken until the question is answered with
// yes.
TEST_F(ShopTest, BuyingWithExactlyThePriceLeavesNothingAndChoosesIt) {
    StoredKeys::money().set(500);
    PageShop& page = openShop();
    page.Next();
    EXPECT_TRUE(shown(page.btnBuy));
    page.Buy();
    frames(1);
    EXPECT_EQ(ShownMessages::alerts(), (std::vector<std::string>{"Unlock with 500 cash?"}));
    answer(true);
    EXPECT_EQ(StoredKeys::money().get(), 0);
    EXPECT_EQ(StoredKeys::playerUnlock(1).get(), 0);
    EXPECT_EQ(StoredKeys::player().get(), 1);
    // The price in the menu's loaded list drops to 0 along with the stored key, so the character
    // counts as owned at once, without the list being read again.
    EXPECT_EQ(menu->charactorManager->list[1].money, 0);
    EXPECT_TRUE(shown(page.btnSelect));
    EXPECT_TRUE(shown(page.imgSelect));
    EXPECT_FALSE(shown(page.btnBuy));
    EXPECT_EQ(count("UpdateMoneyUI"), 1);
}

TEST_F(ShopTest, ShortMoneyOrADeclinedQuestionChangesNothing) {
    // One short of Builder's 1000 but enough for Soldier's 500, so the same balance leads first to
    // the refusal and then to the real question.
    StoredKeys::money().set(999);
    PageShop& page = openShop();
    page.Next();
    page.Next();  // Builder, 1000
    page.Buy();
    frames(1);
    EXPECT_EQ(ShownMessages::alerts(), (std::vector<std::string>{"You need 1000 cash to unlock."}));
    answer(true);  // the alert only closes
    page.Previus();  // Soldier, 500: affordable, then declined
    page.Buy();
    frames(1);
    answer(false);
    EXPECT_EQ(StoredKeys::money().get(), 999);
    EXPECT_FALSE(StoredKeys::playerUnlock(1).exists());
    EXPECT_FALSE(StoredKeys::playerUnlock(2).exists());
    // No choice was stored either: looking at characters in the list doesn't select them.
    EXPECT_FALSE(StoredKeys::player().exists());
    EXPECT_TRUE(shown(page.btnBuy));
}

// The two marks exclude each other: an owned character shows the text while it can still be
// chosen, and the image once it is the chosen one.
TEST_F(ShopTest, ChoosingAnOwnedCharacterStoresItsId) {
    StoredKeys::playerUnlock(3).set(0);
    PageShop& page = openShop();
    for (int i = 0; i < 3; ++i) page.Next();
    EXPECT_TRUE(shown(page.txtSelect));
    EXPECT_FALSE(shown(page.imgSelect));
    page.Select();
    EXPECT_EQ(StoredKeys::player().get(), 3);
    EXPECT_FALSE(shown(page.txtSelect));
    EXPECT_TRUE(shown(page.imgSelect));
    page.Next();  // Winter, not owned: choosing it does nothing
    page.Select();
    EXPECT_EQ(StoredKeys::player().get(), 3);
}

// An id past the end of the list must not be used as an index, so the page falls back to the first
// entry and logs the stored value.
TEST_F(ShopTest, AStoredChoiceOutsideTheListShowsTheFirstCharacter) {
    StoredKeys::player().set(42);
    openShop();
    EXPECT_EQ(caption(), "Ranger 1/6");
    EXPECT_TRUE(engine::Log::contains("shop: stored character 42 is not in the list; showing the first"));
}

class MoneyZoneTest : public economytest::EconomyScene {
protected:
    // Builds the label by hand and connects the text before the first frame runs, so the amount is
    // already showing when the zone is returned.
    MoneyZone& zone() {
        engine::GameObject& o = runtime.createObject("Money", uiCanvas);
        auto& label = runtime.createObject("Text", &o).addComponent<engine::UiText>();
        auto& z = o.addComponent<MoneyZone>();
        z.txtMoney = &label;
        frames(1);
        return z;
    }
};

// From 10000 on the amount is shortened, so 9999 and 10000 test both sides of the limit. A new
// total is counted up or down to over time: not yet reached after 0.3 seconds, reached by 0.65.
TEST_F(MoneyZoneTest, ShowsMoneyInFullBelowTenThousandAndCountsToEachNewTotal) {
    StoredKeys::money().set(9999);
    MoneyZone& z = zone();
    EXPECT_EQ(textOf(z.txtMoney), "9999");
    StoredKeys::money().set(10000);
    EventManager::TriggerEvent("UpdateMoneyUI");
    seconds(0.3f);
    EXPECT_NE(textOf(z.txtMoney), "10K");  // still counting
    seconds(0.35f);
    EXPECT_EQ(textOf(z.txtMoney), "10K");
    StoredKeys::money().set(250);
    EventManager::TriggerEvent("UpdateMoneyUI");
    seconds(0.7f);
    EXPECT_EQ(textOf(z.txtMoney), "250");
    // Switching the object off must end its listening, so the later notice leaves the old 250 on
    // the label although the store holds 7.
    z.gameObject().setActive(false);  // no longer listening
    StoredKeys::money().set(7);
    EventManager::TriggerEvent("UpdateMoneyUI");
    seconds(0.7f);
    EXPECT_EQ(textOf(z.txtMoney), "250");
}

// Only the first level of the first map decides: without stars the caption is replaced by "Start
// Game", and with 2 stars it is left as it was.
TEST_F(MoneyZoneTest, ThePlayButtonReadsStartGameUntilTheFirstLevelHasAStar) {
    game::Map first;
    first.levels = {"city_1", "city_2"};
    maps->listCalsual = {first};
    for (int stars : {0, 2}) {
        StoredKeys::levelRecord("city_1", 0).set(stars);
        engine::GameObject& o = runtime.createObject("Play", uiCanvas);
        auto& label = runtime.createObject("Text", &o).addComponent<engine::UiText>();
        // Set before the component is added, so the second pass shows that the button keeps the
        // caption it finds.
        label.setText("Continue");
        o.addComponent<ButtonContinus>().text = &label;
        frames(1);
        EXPECT_EQ(label.text(), stars == 0 ? "Start Game" : "Continue");
    }
}

}  // namespace
