#include <string>

#include "engine/tween/ObjectTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/StoredKeys.h"
#include "game/menus/BulletIMG.h"
#include "game/menus/BulletPanelNumber.h"
#include "game/menus/DialogSelectWeapon.h"
#include "game/menus/GunSelect.h"
#include "game/menus/MainMenu.h"
#include "game/menus/SetupBulletPanel.h"
#include "game/weapons/Weapon1.h"
#include "tests/game/weapons/WeaponFixture.h"

using namespace weapontest;
using game::SetupBulletPanel;
using WeaponType = game::EnumState::WeaponType;

namespace {

// The level screen's weapon pieces as the scene holds them: the shot panel under
// "UICanvas" with SetupBulletPanel on the level manager's object, the weapon button, and
// the player's weapon.
class WeaponChoiceTest : public WeaponWorld {
protected:
    WeaponChoiceTest() {
        engine::UiSystem::install(runtime);
        canvas = &runtime.createObject("UICanvas");
        canvas->addComponent<engine::Canvas>();
        engine::GameObject* shotPanel = spawn("ShotPanel", {}, canvas);
        bullets = shotPanel->find("Bullets");
        number = shotPanel->find("Number")->getComponent<game::BulletPanelNumber>();
        panel = &level->gameObject().addComponent<SetupBulletPanel>();
        panel->bulletPanel = bullets->handle();
        panel->bulletIMGPrelad = {"BulletIcon", library.load("BulletIcon")};
        panel->bulletPanelNumber.reset(number);

        button = spawn("GunSelect", {}, canvas)->getComponent<game::GunSelect>();
        weapon = spawn("Weapon", {-3.f, -4.f, 0.f})->getComponent<game::Weapon1>();
        frames(1);
    }

    // The icons standing: active children of the icon row.
    std::vector<std::string> icons() const {
        std::vector<std::string> out;
        for (size_t i = 0; i < bullets->childCount(); ++i)
            if (engine::GameObject* c = bullets->child(i); c && c->activeSelf())
                out.push_back(c->getComponent<engine::UiImage>()->sprite().name == "sprites/bullet_icon_gold" ? "gold"
                                                                                                             : "plain");
        return out;
    }
    std::string numberText() const { return number->number->text(); }
    void shot() { game::EventManager::TriggerEvent("Shot", &weapon->gameObject()); }

    game::DialogSelectWeapon* openDialog() {
        button->ShowDIalog();
        engine::GameObject* d = canvas->find("DialogSelectWeapon (Copy)");
        EXPECT_TRUE(d);
        return d ? d->getComponent<game::DialogSelectWeapon>() : nullptr;
    }
    void click(game::DialogSelectWeapon* d, const char* path) {
        d->gameObject().find(path)->getComponent<engine::UiButton>()->click();
    }
    bool iconShown(const char* name) const { return button->gameObject().find(name)->activeSelf(); }

    engine::GameObject* canvas = nullptr;
    engine::GameObject* bullets = nullptr;
    game::BulletPanelNumber* number = nullptr;
    SetupBulletPanel* panel = nullptr;
    game::GunSelect* button = nullptr;
    game::Weapon1* weapon = nullptr;
};

}  // namespace

// Up to 19 shots show as icons, one more every 0.2 s; from 20 the number shows instead.
TEST_F(WeaponChoiceTest, NineteenShotsAreIconsTwentyAreANumber) {
    panel->setupBulletPanel(19, 0);
    EXPECT_EQ(panel->mode(), SetupBulletPanel::type_BULLET);
    EXPECT_FALSE(number->gameObject().activeSelf());
    EXPECT_TRUE(bullets->activeSelf());
    for (size_t expected = 1; expected <= 19; ++expected) {
        EXPECT_EQ(icons().size(), expected);
        frames(12);  // 0.2 s
    }
    seconds(1.f);
    EXPECT_EQ(icons().size(), 19u);

    panel->setupBulletPanel(20, 3);
    frames(1);
    EXPECT_EQ(panel->mode(), SetupBulletPanel::type_TEXT);
    EXPECT_TRUE(number->gameObject().activeSelf());
    EXPECT_FALSE(bullets->activeSelf());
    EXPECT_EQ(numberText(), "20");
    seconds(1.f);
    EXPECT_EQ(bullets->childCount(), 19u);  // no new icons; the old ones are hidden with the row
    EXPECT_FALSE(bullets->activeInHierarchy());
}

// The last NumberOfBest icons are gold, and go first.
TEST_F(WeaponChoiceTest, GoldIconsForTheBestShotsGoFirst) {
    panel->setupBulletPanel(5, 2);
    seconds(1.f);
    EXPECT_EQ(icons(), (std::vector<std::string>{"plain", "plain", "plain", "gold", "gold"}));
    shot();
    EXPECT_EQ(icons(), (std::vector<std::string>{"plain", "plain", "plain", "gold"}));
    shot();
    shot();
    EXPECT_EQ(icons(), (std::vector<std::string>{"plain", "plain"}));

    panel->setupBulletPanel(3, 0);
    seconds(1.f);
    EXPECT_EQ(icons(), (std::vector<std::string>{"plain", "plain", "plain"}));
    for (int i = 0; i < 5; ++i) shot();  // an empty panel has nothing to remove
    EXPECT_TRUE(icons().empty());
}

// In number mode every shot shows the level's count after the shot.
TEST_F(WeaponChoiceTest, NumberModeShowsTheCountAfterEachShot) {
    panel->setupBulletPanel(25, 0);
    for (int left = 24; left >= 21; --left) {
        level->NumberOfMoves = left;
        shot();
        EXPECT_EQ(numberText(), std::to_string(left));
    }
}

// A shot while the icons come in takes the last one so far; the filling goes on. A new
// setup stops the old filling and starts over.
TEST_F(WeaponChoiceTest, ShotsAndNewSetupsDuringTheFilling) {
    panel->setupBulletPanel(5, 0);
    frames(13);  // two icons
    ASSERT_EQ(icons().size(), 2u);
    shot();
    EXPECT_EQ(icons().size(), 1u);
    seconds(1.f);
    EXPECT_EQ(icons().size(), 4u);

    panel->setupBulletPanel(10, 0);
    frames(25);  // three icons of ten
    panel->setupBulletPanel(2, 1);
    seconds(2.f);
    EXPECT_EQ(icons(), (std::vector<std::string>{"plain", "gold"}));

    panel->HidePanel();
    EXPECT_FALSE(bullets->activeSelf());
}

// The dialog on a fresh install: 5 grenades, 5 rockets, the gun's row marked, no input
// for the weapon while it is up. A grenade with none in stock is refused and the dialog
// stays; the gun row always closes it, once.
TEST_F(WeaponChoiceTest, DialogShowsStockAndRefusesEmptyRows) {
    game::DialogSelectWeapon* d = openDialog();
    ASSERT_TRUE(d);
    frames(1);
    EXPECT_TRUE(game::Const::DialogShowing);
    EXPECT_EQ(d->numberGrenade->text(), "5");
    EXPECT_EQ(d->numberRocket->text(), "5");
    EXPECT_EQ(d->btnGun->sprite().name, "sprites/row_selected");
    EXPECT_EQ(d->btnGrenade->sprite().name, "sprites/row_default");
    EXPECT_EQ(d->btnRocket->sprite().name, "sprites/row_default");
    engine::ObjectHandle h = d->gameObject().handle();
    runtime.destroyNow(d->gameObject());

    game::StoredKeys::grenades().set(0);
    d = openDialog();
    frames(1);
    EXPECT_EQ(d->numberGrenade->text(), "0");
    click(d, "Panel/RowGrenade");
    frames(30);
    EXPECT_TRUE(events->heard.empty());
    h = d->gameObject().handle();
    ASSERT_TRUE(runtime.get(h));

    click(d, "Panel/RowGun");
    click(d, "Panel/RowRocket");  // too late: the dialog is closing
    EXPECT_EQ(events->heard, (std::vector<std::string>{"SelectGun:-", "DialogClose:-"}));
    frames(30);
    EXPECT_FALSE(runtime.get(h));
    EXPECT_EQ(weapon->type, WeaponType::BULLET);
}

// A choice reaches the button's icon and the weapon; the back key closes the dialog too.
TEST_F(WeaponChoiceTest, ChoiceReachesTheButtonAndTheWeapon) {
    game::DialogSelectWeapon* d = openDialog();
    frames(1);
    click(d, "Panel/RowRocket");
    EXPECT_EQ(weapon->type, WeaponType::ROCKET);
    EXPECT_TRUE(iconShown("IconRocket"));
    EXPECT_FALSE(iconShown("IconGun"));
    frames(30);

    d = openDialog();
    frames(1);
    EXPECT_EQ(d->btnRocket->sprite().name, "sprites/row_selected");
    click(d, "Panel/RowGrenade");
    EXPECT_EQ(weapon->type, WeaponType::GRENADE);
    EXPECT_TRUE(iconShown("IconGrenade"));
    frames(30);

    d = openDialog();
    engine::ObjectHandle h = d->gameObject().handle();
    frames(1);
    input->pressBack();
    frames(30);
    EXPECT_FALSE(runtime.get(h));
    EXPECT_EQ(events->count("DialogClose:-"), 3u);
    EXPECT_EQ(weapon->type, WeaponType::GRENADE);  // closing without a choice changes nothing
}

// "ResetGunSelect" turns the button back to the gun without telling the weapon; only with
// "effect" does the button shake, and it ends at its own size.
TEST_F(WeaponChoiceTest, ResetShowsTheGunAndShakesOnlyWithEffect) {
    game::EventManager::TriggerEvent("SelectRocket");
    ASSERT_TRUE(iconShown("IconRocket"));
    engine::GameObject& b = button->gameObject();

    game::EventManager::TriggerEvent("ResetGunSelect");
    EXPECT_TRUE(iconShown("IconGun"));
    EXPECT_FALSE(iconShown("IconRocket"));
    EXPECT_EQ(weapon->type, WeaponType::ROCKET);
    EXPECT_EQ(engine::ObjectTweens(b).tweenCount(), 0);

    game::EventManager::TriggerEvent("SelectGrenade");
    game::EventManager::TriggerEvent("ResetGunSelect", &weapon->gameObject(), std::string("effect"));
    EXPECT_TRUE(iconShown("IconGun"));
    EXPECT_EQ(engine::ObjectTweens(b).tweenCount(), 1);
    frames(10);
    EXPECT_NE(b.transform().localScale(), engine::Vec3::one());
    seconds(1.f);
    EXPECT_EQ(b.transform().localScale(), engine::Vec3::one());

    button->ResetGunSelect();  // the level manager's direct call
    EXPECT_EQ(button->shown(), WeaponType::BULLET);
}

// With the main menu in the scene, the weapon stays deaf for 0.5 s after the dialog
// closes. A tap beside the dialog's panel closes it, and that lift fires nothing either.
TEST_F(WeaponChoiceTest, InputStaysBlockedHalfASecondAfterTheDialogCloses) {
    auto& menu = runtime.createObject("MainMenu").addComponent<game::MainMenu>();
    menu.levelManager.reset(level);
    frames(1);
    game::DialogSelectWeapon* d = openDialog();
    const engine::ObjectHandle h = d->gameObject().handle();
    frames(1);
    tap({2.f, 7.f});  // above the panel, on the dimmed screen
    frames(2);
    EXPECT_EQ(events->count("DialogClose:-"), 1u);
    frames(20);
    EXPECT_FALSE(runtime.get(h));
    EXPECT_EQ(tagged("bullet"), 0u);
    EXPECT_TRUE(game::Const::DialogShowing);  // 0.37 s after the close

    tap({2.f, 0.f});
    frames(6);
    EXPECT_EQ(tagged("bullet"), 0u);
    frames(4);  // past 0.5 s
    EXPECT_FALSE(game::Const::DialogShowing);
    tap({2.f, 0.f});
    frames(10);
    EXPECT_EQ(tagged("bullet"), 1u);
}
