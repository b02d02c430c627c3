#include "app/LevelLauncher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/level/LevelManager.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MapManager.h"

namespace app {

bool LevelLauncher::tryStart() {
    if (done_) return true;
    game::MainMenu* menu = game::MainMenu::instane();
    game::MapManager* maps = menu ? menu->mapManager.get() : nullptr;
    game::LevelManager* levels = menu ? menu->levelManager.get() : nullptr;
    if (!maps || !levels) return false;  // the main scene is not up yet
    done_ = true;
    // As the menu's play buttons do: the menu panel makes way for the level.
    if (engine::GameObject* panel = engine::Runtime::current().find("/UICanvas/MenuPanel")) panel->setActive(false);
    if (level_.empty()) {  // no level named: continue, as the menu's play button does
        menu->MainPlayButton();
        return true;
    }
    if (mode_ == "sky") {
        if (!maps->listCalsual.empty()) maps->thisMap = maps->listCalsual.front();
        menu->PlaySky();
        return true;
    }
    if (mode_ == "hostage") {
        maps->thisMap = maps->Hostage;
    } else {
        maps->thisMap = maps->FindMap(level_);
        if (!maps->thisMap) {
            engine::Log::line("no map holds the level \"" + level_ + "\": playing it as a casual level");
            if (!maps->listCalsual.empty()) maps->thisMap = maps->listCalsual.front();
        }
    }
    levels->levelname = level_;
    if (mode_ == "mission" && maps->thisMap && maps->thisMap->type == game::EnumState::MapType::MISSION) {
        // A mission starts from its first level with the pooled shots; then skip ahead.
        levels->Play();
        if (levels->levelname != level_) {
            levels->levelname = level_;
            levels->LoadLevel();
        }
        return true;
    }
    levels->Play();
    return true;
}

}  // namespace app
