/*
 * Resolves the level manager afresh on each call and keeps no pointer, so callers get the one
 * present at that moment and must check for null.
 */
#include "game/results/LevelManagerAccess.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/level/LevelManager.h"
#include "game/menus/MainMenu.h"

namespace game {

LevelManager* LevelManagerAccess::bySceneName(engine::Runtime& runtime) {
    engine::GameObject* object = runtime.find("LevelManager");
    return object ? object->getComponent<LevelManager>() : nullptr;
}

LevelManager* LevelManagerAccess::find(engine::Runtime& runtime) {
    // A menu whose reference is empty does not end the search; the lookup by name still follows.
    if (MainMenu* menu = MainMenu::instane())
        if (LevelManager* levels = menu->levelManager.get()) return levels;
    if (LevelManager* levels = bySceneName(runtime)) return levels;
    engine::Log::line("Have no level manager on scene");
    return nullptr;
}

}  // namespace game
