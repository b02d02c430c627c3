#include "game/core/GameComponentTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/core/ColorDefault.h"
#include "game/core/EventManager.h"
#include "game/characters/CharactorMoving.h"
#include "game/level/LevelManager.h"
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
#include "game/results/ResetPanelManager.h"
#include "game/ui/DialogConfirmControl.h"
#include "game/ui/TestLib_ToastandDialog.h"
#include "game/ui/ToastControl.h"

namespace game {

void GameComponentTypes::registerAll(engine::ComponentRegistry& registry) {
    registry.add<EventManager>("EventManager");
    registry.add<ColorDefault>("ColorDefault");
    registry.add<LanguageManager>("LanguageManager");
    registry.add<ReflectObjectController>("ReflectObjectController");
    registry.add<Polyline>("Polyline");
    registry.add<Terrain2D>("Terrain2D");
    registry.add<MatarialControl>("MatarialControl");
    registry.add<LevelManager>("LevelManager");
    registry.add<MainMenu>("MainMenu");
    registry.add<MapManager>("MapManager");
    registry.add<LoadingScene>("LoadingScene");
    registry.add<ScreenChanger>("ScreenChanger");
    registry.add<ReloadScene>("ReloadScene");
    registry.add<ResetPanelManager>("ResetPanelManager");
    registry.add<CharactorMoving>("CharactorMoving");
    registry.add<DialogConfirmControl>("DialogConfirmControl");
    registry.add<ToastControl>("ToastControl");
    registry.add<TestLib_ToastandDialog>("TestLib_ToastandDialog");
}

}  // namespace game
