/*
 * On closing, sends the level manager back and then asks the main menu for confetti; either step
 * is skipped when its object is not found.
 */
#include "game/results/DialogEndLevel.h"

#include "game/level/LevelManager.h"
#include "game/menus/MainMenu.h"
#include "game/results/LevelManagerAccess.h"

namespace game {

void DialogEndLevel::OnClose() {
    if (LevelManager* levels = LevelManagerAccess::find(runtime())) levels->Back();
    if (MainMenu* menu = MainMenu::instane()) menu->showConffetiEffect();
}

void DialogEndLevel::describe(engine::TypeBuilder<DialogEndLevel>& t) { t.op("OnClose", &DialogEndLevel::OnClose); }

}  // namespace game
