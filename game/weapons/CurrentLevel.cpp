/*
 * Looks the level manager up anew on every call and caches nothing.
 */
#include "game/weapons/CurrentLevel.h"

#include "engine/core/Runtime.h"
#include "game/level/LevelManager.h"
#include "game/menus/MainMenu.h"

namespace game {

LevelManager* CurrentLevel::manager() {
    // A menu without a level manager falls through to the scene search.
    if (MainMenu* menu = MainMenu::instane())
        if (LevelManager* lm = menu->levelManager.get()) return lm;
    if (!engine::Runtime::hasCurrent()) return nullptr;
    return engine::Runtime::current().findObjectOfType<LevelManager>();
}

}  // namespace game
