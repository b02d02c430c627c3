#include "game/core/GameComponentTypes.h"

#include "engine/assets/ComponentRegistry.h"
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
#include "game/menus/ScreenChanger.h"
#include "game/results/DialogEndLevel.h"
#include "game/results/DialogFinish.h"
#include "game/results/DialogMissionComplete.h"
#include "game/results/DialogSkyComplete.h"
#include "game/results/DialogStatic.h"
#include "game/results/EpicVictoryEffects.h"
#include "game/results/ResetPanelManager.h"
#include "game/ui/ButtonEffect.h"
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

namespace game {

void GameComponentTypes::registerAll(engine::ComponentRegistry& registry) {
    registry.add<EventManager>("EventManager");
    registry.add<ColorDefault>("ColorDefault");
    registry.add<LanguageManager>("LanguageManager");
    registry.add<ReflectObjectController>("ReflectObjectController");
    registry.add<Polyline>("Polyline");
    registry.add<Terrain2D>("Terrain2D");
    registry.add<MatarialControl>("MatarialControl");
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
    registry.add<MainMenu>("MainMenu");
    registry.add<MapManager>("MapManager");
    registry.add<LoadingScene>("LoadingScene");
    registry.add<ScreenChanger>("ScreenChanger");
    registry.add<ReloadScene>("ReloadScene");
    registry.add<ResetPanelManager>("ResetPanelManager");
    // Level results.
    registry.add<DialogFinish>("DialogFinish");
    registry.add<DialogMissionComplete>("DialogMissionComplete");
    registry.add<DialogSkyComplete>("DialogSkyComplete");
    registry.add<DialogEndLevel>("DialogEndLevel");
    registry.add<EpicVictoryEffects>("EpicVictoryEffects");
    registry.add<DialogStatic>("DialogStatic");
    registry.add<CharactorMoving>("CharactorMoving");
    registry.add<DialogConfirmControl>("DialogConfirmControl");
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
    registry.add<Bomb>("Bomb");
    registry.add<Genenader>("Genenader");
    registry.add<Rocket>("Rocket");
    registry.add<BulletRocket>("BulletRocket");
    registry.add<ForceBomb>("ForceBomb");
    registry.add<GunSelect>("GunSelect");
    registry.add<DialogSelectWeapon>("DialogSelectWeapon");
    registry.add<SetupBulletPanel>("SetupBulletPanel");
    registry.add<BulletPanelNumber>("BulletPanelNumber");
    registry.add<BulletIMG>("BulletIMG");
    // Level pacing and tools: the slow motion of the last kill, the level editor.
    registry.add<SlowMotionKill>("SlowMotionKill");
    registry.add<LevelEditor>("LevelEditor");
}

}  // namespace game
