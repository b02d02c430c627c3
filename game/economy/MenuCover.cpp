/*
 * Hides the main menu's panel and keeps its handle in hidden_, so that uncover shows again only
 * what cover hid.
 */
#include "game/economy/MenuCover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/menus/MainMenu.h"

namespace game {

void MenuCover::cover() {
    MainMenu* menu = MainMenu::instane();
    if (!menu) return;
    engine::GameObject* panel = engine::Runtime::current().get(menu->menuPanel);
    // A second cover finds the panel inactive and leaves hidden_ as it was.
    if (!panel || !panel->activeSelf()) return;
    panel->setActive(false);
    hidden_ = panel->handle();
}

void MenuCover::uncover() {
    if (!engine::Runtime::hasCurrent()) return;
    if (engine::GameObject* panel = engine::Runtime::current().get(hidden_)) panel->setActive(true);
    hidden_ = {};
}

}  // namespace game
