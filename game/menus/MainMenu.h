#pragma once
#include <vector>

#include "engine/assets/TemplateRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/menus/Map.h"

namespace game {

class LevelManager;
class MapManager;

// The main menu, and the one place every other part reaches the level manager, the map
// catalogue and the texts through (MainMenu::instane).
class MainMenu : public engine::Component {
public:
    engine::Ref<LevelManager> levelManager;
    engine::Ref<MapManager> mapManager;
    engine::Ref<LanguageManager> languageManager;
    engine::TemplateRef cashEffect;
    engine::TemplateRef ConffetiEffect;

    // The single instance, or null when the main scene is not loaded.
    static MainMenu* instane();

    void MainPlayButton();
    void HostageMode();
    void PlaySky();
    void showCashEffect();
    void showConffetiEffect();
    int getTotalLevel(int key, const std::vector<Map>& list) const;

    void onCreate() override;
    void onDestroy() override;

    static void describe(engine::TypeBuilder<MainMenu>& t);

private:
    void spawnEffect(const engine::TemplateRef& effect);
    static engine::Ref<MainMenu> instance_;
};

}  // namespace game
