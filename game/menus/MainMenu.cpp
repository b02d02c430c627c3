#include "game/menus/MainMenu.h"

#include "engine/assets/Instantiator.h"
#include "engine/assets/TemplateDef.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/core/StoredKeys.h"
#include "game/level/LevelManager.h"
#include "game/menus/MapManager.h"

namespace game {

engine::Ref<MainMenu> MainMenu::instance_;

MainMenu* MainMenu::instane() {
    if (!engine::Runtime::hasCurrent()) return nullptr;
    return instance_.get();
}

void MainMenu::onCreate() {
    if (!instane()) instance_.reset(this);  // a second menu does not replace the first
}

void MainMenu::onDestroy() {
    if (instance_.get() == this) instance_.reset();
}

void MainMenu::MainPlayButton() {
    MapManager* maps = mapManager.get();
    LevelManager* levels = levelManager.get();
    if (!maps || !levels) return;
    std::string name = StoredKeys::currentLevel().get();
    if (name == "0") {
        if (maps->listCalsual.empty()) return;
        maps->thisMap = maps->listCalsual.front();
        name = maps->thisMap->levels.empty() ? std::string() : maps->thisMap->levels.front();
    } else {
        maps->thisMap = maps->FindMap(name);
    }
    levels->levelname = name;
    levels->Play();
}

void MainMenu::HostageMode() {
    MapManager* maps = mapManager.get();
    LevelManager* levels = levelManager.get();
    if (!maps || !levels) return;
    maps->thisMap = maps->Hostage;
    const auto& names = maps->Hostage.levels;
    if (names.empty()) return;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::string& pick = names[static_cast<size_t>(engine::Random::range(0, static_cast<int>(names.size())))];
        if (pick != levels->levelname) {
            levels->levelname = pick;
            levels->Play();
            return;
        }
    }
}

void MainMenu::PlaySky() {
    if (LevelManager* levels = levelManager.get()) {
        levels->levelname = "sky";
        levels->Play();
    }
}

void MainMenu::spawnEffect(const engine::TemplateRef& effect) {
    if (!effect.valid()) return;
    engine::Instantiator::Placement at;
    at.position = engine::Vec3{0, 15, 0};
    engine::Instantiator::instantiate(runtime(), *effect.def, nullptr, at);
}

void MainMenu::showCashEffect() { spawnEffect(cashEffect); }
void MainMenu::showConffetiEffect() { spawnEffect(ConffetiEffect); }

int MainMenu::getTotalLevel(int, const std::vector<Map>& list) const {
    int total = 0;
    for (const Map& m : list) total += static_cast<int>(m.levels.size());
    return total;
}

void MainMenu::describe(engine::TypeBuilder<MainMenu>& t) {
    using M = MainMenu;
    t.field("levelManager", &M::levelManager)
        .field("mapManager", &M::mapManager)
        .field("languageManager", &M::languageManager)
        .field("cashEffect", &M::cashEffect)
        .field("ConffetiEffect", &M::ConffetiEffect);
    t.op("MainPlayButton", &M::MainPlayButton)
        .op("HostageMode", &M::HostageMode)
        .op("PlaySky", &M::PlaySky)
        .op("showCashEffect", &M::showCashEffect)
        .op("showConffetiEffect", &M::showConffetiEffect);
}

}  // namespace game
