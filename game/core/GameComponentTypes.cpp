/*
 * Fills the engine's component registry with one entry per class, pairing a C++ type with the text
 * by which templates and scenes ask for it. registerAll() is one straight pass without branches:
 * no entry uses the result of another. In each entry the text equals the class name letter for
 * letter, odd spellings included. The type serves code, which finds components with
 * getComponent<T>(), and the text serves data, so the two can drift apart without the compiler
 * noticing.
 */
#include "game/core/GameComponentTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/ads/AdManager.h"
#include "game/ads/DialogApps.h"
#include "game/ads/LoadListAds.h"
#include "game/ads/MainMenuAds.h"
#include "game/ads/PopUpAd.h"
#include "game/ads/RewandAd.h"
#include "game/ads/appaditem.h"
#include "game/characters/Accessories.h"
#include "game/characters/Beard.h"
#include "game/characters/BodyAccess.h"
#include "game/characters/BodyChanger.h"
#include "game/characters/BodyControler.h"
#include "game/characters/Charactor.h"
#include "game/characters/Enemy.h"
#include "game/characters/Eye.h"
#include "game/characters/ImpactForceTriger.h"
#include "game/characters/Mouth.h"
#include "game/characters/PhuKien.h"
#include "game/characters/RandomSprite.h"
#include "game/characters/SkillManager.h"
#include "game/characters/Smoke.h"
#include "game/core/ColorDefault.h"
#include "game/core/EventManager.h"
#include "game/characters/CharactorMoving.h"
#include "game/economy/BoxMachine.h"
#include "game/economy/ButtonContinus.h"
#include "game/economy/DialogFactory.h"
#include "game/economy/DialogOpenProduct.h"
#include "game/economy/ItemSheepFarm.h"
#include "game/economy/MachineFactory.h"
#include "game/economy/MoneyZone.h"
#include "game/economy/PageShop.h"
#include "game/economy/ProductFactory.h"
#include "game/level/LevelManager.h"
#include "game/level/SlowMotionKill.h"
#include "game/editor/LevelEditor.h"
#include "game/level/MatarialControl.h"
#include "game/level/Polyline.h"
#include "game/level/ReflectObjectController.h"
#include "game/level/Terrain2D.h"
#include "game/localization/LanguageManager.h"
#include "game/menus/LoadingScene.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MapManager.h"
#include "game/menus/ReloadScene.h"
#include "game/menus/DialogOpener.h"
#include "game/menus/HostageItem.h"
#include "game/menus/LevelGroup.h"
#include "game/menus/LevelItem.h"
#include "game/menus/PageCalsualControl.h"
#include "game/menus/PageManager.h"
#include "game/menus/PageMapManager.h"
#include "game/menus/StarUIControl.h"
#include "game/menus/ScreenChanger.h"
#include "game/results/DialogEndLevel.h"
#include "game/results/DialogFinish.h"
#include "game/results/DialogMissionComplete.h"
#include "game/results/DialogSkyComplete.h"
#include "game/results/DialogStatic.h"
#include "game/results/EpicVictoryEffects.h"
#include "game/results/ResetPanelManager.h"
#include "game/ui/ButtonEffect.h"
#include "game/ui/DestroyAfter.h"
#include "game/ui/DialogRanking.h"
#include "game/ui/DialogRate.h"
#include "game/ui/DialogSetting.h"
#include "game/ui/ExitApp.h"
#include "game/ui/LeaderboardStartup.h"
#include "game/ui/OpenLeaderboard.h"
#include "game/ui/PostScore.h"
#include "game/ui/DialogConfirmControl.h"
#include "game/ui/KeyBack.h"
#include "game/ui/LText.h"
#include "game/ui/SetText.h"
#include "game/ui/ShowId.h"
#include "game/ui/TestLib_ToastandDialog.h"
#include "game/ui/ToastControl.h"
#include "game/ui/TweenStepEvent.h"

#include "game/menus/BulletIMG.h"
#include "game/menus/BulletPanelNumber.h"
#include "game/menus/DialogSelectWeapon.h"
#include "game/menus/GunSelect.h"
#include "game/menus/SetupBulletPanel.h"
#include "game/weapons/Bomb.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/BulletRocket.h"
#include "game/weapons/ForceBomb.h"
#include "game/weapons/Genenader.h"
#include "game/weapons/Rocket.h"
#include "game/weapons/Weapon1.h"
#include "game/gadgets/AutoDestroy.h"
#include "game/gadgets/AutoFixedJoin.h"
#include "game/gadgets/AutoHingeJoin.h"
#include "game/gadgets/Blade.h"
#include "game/gadgets/BombMachine.h"
#include "game/gadgets/DestroyZone.h"
#include "game/gadgets/DropMachine.h"
#include "game/gadgets/DropMachine2.h"
#include "game/gadgets/GlassItem.h"
#include "game/gadgets/HideMachine.h"
#include "game/gadgets/LightAlert.h"
#include "game/gadgets/LinRender.h"
#include "game/gadgets/LockDoor.h"
#include "game/gadgets/Planes.h"
#include "game/gadgets/SkyCounter.h"

namespace game {

// A new component needs its header included above and one add here. The compiler checks the type
// argument but not the text: a misspelt or outdated text still builds, and templates that use the
// right name then have no entry to match. Renaming a class therefore means either keeping the old
// text or changing the data along with it.
void GameComponentTypes::registerAll(engine::ComponentRegistry& registry) {
    // Code uses it through static calls such as StartListening() and TriggerEvent(); this entry is
    // what lets a scene place the component by name.
    registry.add<EventManager>("EventManager");
    registry.add<ColorDefault>("ColorDefault");
    registry.add<LanguageManager>("LanguageManager");
    // This and the next three come from game/level. LevelManager and SlowMotionKill, of the same
    // folder, are added further down.
    registry.add<ReflectObjectController>("ReflectObjectController");
    registry.add<Polyline>("Polyline");
    registry.add<Terrain2D>("Terrain2D");
    registry.add<MatarialControl>("MatarialControl");
    // From here to Smoke the classes come from game/characters. CharactorMoving belongs to that
    // folder too but is added after the result dialogs.
    registry.add<Enemy>("Enemy");
    registry.add<BodyAccess>("BodyAccess");
    registry.add<BodyControler>("BodyControler");
    registry.add<ImpactForceTriger>("ImpactForceTriger");
    registry.add<Charactor>("Charactor");
    registry.add<SkillManager>("SkillManager");
    registry.add<PhuKien>("PhuKien");
    registry.add<Eye>("Eye");
    registry.add<Mouth>("Mouth");
    registry.add<Beard>("Beard");
    registry.add<Accessories>("Accessories");
    registry.add<BodyChanger>("BodyChanger");
    registry.add<RandomSprite>("RandomSprite");
    registry.add<Smoke>("Smoke");
    registry.add<LevelManager>("LevelManager");
    // ButtonContinus and DialogOpenProduct reach this component through MainMenu::instane(), and
    // the MapManager through its mapManager reference. Both check for null, so a scene without
    // either one still runs them.
    registry.add<MainMenu>("MainMenu");
    registry.add<MapManager>("MapManager");
    registry.add<LoadingScene>("LoadingScene");
    registry.add<ScreenChanger>("ScreenChanger");
    registry.add<ReloadScene>("ReloadScene");
    // Its header lives in game/results, although it is added ahead of the dialogs of that folder.
    registry.add<ResetPanelManager>("ResetPanelManager");
    // Level results.
    registry.add<DialogFinish>("DialogFinish");
    registry.add<DialogMissionComplete>("DialogMissionComplete");
    registry.add<DialogSkyComplete>("DialogSkyComplete");
    registry.add<DialogEndLevel>("DialogEndLevel");
    registry.add<EpicVictoryEffects>("EpicVictoryEffects");
    registry.add<DialogStatic>("DialogStatic");
    registry.add<CharactorMoving>("CharactorMoving");
    // DialogOpenProduct::Close() looks for this component on its own object and closes through it
    // when present, so adding it to or removing it from that template changes how the dialog goes
    // away.
    registry.add<DialogConfirmControl>("DialogConfirmControl");
    // From here to TweenStepEvent the classes come from game/ui; the rest of that folder is added
    // with the widgets and service dialogs.
    registry.add<ToastControl>("ToastControl");
    registry.add<TestLib_ToastandDialog>("TestLib_ToastandDialog");
    registry.add<ButtonEffect>("ButtonEffect");
    registry.add<LText>("LText");
    registry.add<SetText>("SetText");
    registry.add<ShowId>("ShowId");
    registry.add<KeyBack>("KeyBack");
    registry.add<TweenStepEvent>("TweenStepEvent");
    // Weapons, projectiles and explosives; the weapon choice and the shot panel.
    registry.add<Weapon1>("Weapon1");
    registry.add<Bullet>("Bullet");
    // Bomb, ForceBomb and BombMachine are separate classes with separate entries. Swapping two of
    // these texts would compile and give templates the wrong component.
    registry.add<Bomb>("Bomb");
    registry.add<Genenader>("Genenader");
    registry.add<Rocket>("Rocket");
    // Not a variant chosen by a field of Bullet or Rocket: a template must name this class itself
    // to get it.
    registry.add<BulletRocket>("BulletRocket");
    registry.add<ForceBomb>("ForceBomb");
    // From here to BulletIMG the headers are in game/menus, not in game/weapons.
    registry.add<GunSelect>("GunSelect");
    registry.add<DialogSelectWeapon>("DialogSelectWeapon");
    registry.add<SetupBulletPanel>("SetupBulletPanel");
    registry.add<BulletPanelNumber>("BulletPanelNumber");
    registry.add<BulletIMG>("BulletIMG");
    // Widgets and service dialogs: the quit question, settings, rating, ranking, the
    // leaderboard buttons and start-up, self-removing effects.
    registry.add<ExitApp>("ExitApp");
    registry.add<DialogSetting>("DialogSetting");
    registry.add<DialogRate>("DialogRate");
    registry.add<DialogRanking>("DialogRanking");
    registry.add<OpenLeaderboard>("OpenLeaderboard");
    registry.add<PostScore>("PostScore");
    registry.add<LeaderboardStartup>("LeaderboardStartup");
    // Distinct from AutoDestroy among the gadgets; the two come from different folders, and a
    // template gets the one it names.
    registry.add<DestroyAfter>("DestroyAfter");
    // Adverts, the cross-promotion strip and list, the app feed.
    registry.add<AdManager>("AdManager");
    registry.add<PopUpAd>("PopUpAd");
    // This text is used by code as well as by data: DialogOpenProduct asks the MapManager's object
    // for "RewandAd" and its operation "load". A new spelling here has to be made there too.
    registry.add<RewandAd>("RewandAd");
    registry.add<LoadListAds>("LoadListAds");
    registry.add<MainMenuAds>("MainMenuAds");
    // Lower case throughout, as the class itself is written; tidying the capitals in the text
    // alone would part it from the data.
    registry.add<appaditem>("appaditem");
    registry.add<DialogApps>("DialogApps");
    // Economy: the factory with its machines, slots, conveyor and product dialog; the shop,
    // the money display and the play button's label.
    registry.add<MachineFactory>("MachineFactory");
    registry.add<ItemSheepFarm>("ItemSheepFarm");
    // Its template supplies the fields "prelab" and "play", the names given in describe(). Without
    // a valid prelab, or with play false, update() starts no boxes.
    registry.add<BoxMachine>("BoxMachine");
    registry.add<ProductFactory>("ProductFactory");
    // Besides its fields it exposes the operations onComplete, Collect, CollectX2 and Close by
    // name, so renaming one in describe() breaks whatever is wired to it just as a new text here
    // would.
    registry.add<DialogOpenProduct>("DialogOpenProduct");
    registry.add<DialogFactory>("DialogFactory");
    registry.add<PageShop>("PageShop");
    registry.add<MoneyZone>("MoneyZone");
    // Its one field, "text", may stay unset: the label is then left alone.
    registry.add<ButtonContinus>("ButtonContinus");
    // Level gadgets: glass, switch machines, hazards and the Sky Defend pieces.
    registry.add<GlassItem>("GlassItem");
    registry.add<LockDoor>("LockDoor");
    registry.add<DropMachine>("DropMachine");
    // A class of its own beside DropMachine. The texts differ only in the final digit, which makes
    // them easy to mix up when copying an entry.
    registry.add<DropMachine2>("DropMachine2");
    registry.add<HideMachine>("HideMachine");
    registry.add<BombMachine>("BombMachine");
    registry.add<Blade>("Blade");
    registry.add<DestroyZone>("DestroyZone");
    registry.add<AutoFixedJoin>("AutoFixedJoin");
    registry.add<AutoHingeJoin>("AutoHingeJoin");
    registry.add<AutoDestroy>("AutoDestroy");
    registry.add<LightAlert>("LightAlert");
    registry.add<LinRender>("LinRender");
    registry.add<Planes>("Planes");
    registry.add<SkyCounter>("SkyCounter");
    // Level selection pages, their tiles and stars, and the map title page.
    registry.add<PageMapManager>("PageMapManager");
    registry.add<PageCalsualControl>("PageCalsualControl");
    registry.add<LevelGroup>("LevelGroup");
    registry.add<LevelItem>("LevelItem");
    registry.add<HostageItem>("HostageItem");
    registry.add<StarUIControl>("StarUIControl");
    // PageManager, PageMapManager and MapManager are three different classes, each with its own
    // entry.
    registry.add<PageManager>("PageManager");
    registry.add<DialogOpener>("DialogOpener");
    // Level pacing and tools: the slow motion of the last kill, the level editor.
    registry.add<SlowMotionKill>("SlowMotionKill");
    // Added under no condition, so the name is known wherever registerAll() runs. Its header is in
    // game/editor.
    registry.add<LevelEditor>("LevelEditor");
}

}  // namespace game
