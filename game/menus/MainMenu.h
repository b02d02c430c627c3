#pragma once
#include <vector>

#include "engine/assets/TemplateRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/MyEvent.h"
#include "game/menus/Map.h"

namespace engine {
class UiText;
}

namespace game {

class Charactor;
class LevelManager;
class MapManager;

// The main menu, and the one place every other part reaches the level manager, the map
// catalogue and the texts through (MainMenu::instane).
class MainMenu : public engine::Component {
public:
    engine::Ref<LevelManager> levelManager;
    engine::Ref<MapManager> mapManager;
    engine::Ref<LanguageManager> languageManager;
    engine::Ref<Charactor> charactorManager;
    // The menu's own screen, shown again whenever play comes back to the menu.
    engine::ObjectHandle menuPanel{};
    engine::ObjectHandle pageCalsual{};
    engine::ObjectHandle pageMission{};
    engine::TemplateRef DialogState;
    engine::TemplateRef DialogSetting;
    engine::TemplateRef DialogShop;
    engine::TemplateRef DialogFactory;
    engine::ObjectHandle btnMenuHostage{};
    engine::ObjectHandle newCalsualNotifi{};
    engine::ObjectHandle newMissonNotifi{};
    engine::ObjectHandle newCharactorNotifi{};
    engine::Ref<engine::UiText> starCalsual;
    engine::Ref<engine::UiText> starMisson;
    engine::Ref<engine::UiText> skyScore;
    engine::Ref<engine::UiText> txtHostageNumber;
    engine::TemplateRef cashEffect;
    engine::TemplateRef ConffetiEffect;
    // Board ids of the game-services leaderboards (configuration).
    std::string boardCalsual = "casual";
    std::string boardMisson = "mission";
    std::string boardSky = "sky";
    std::string boardHostage = "hostage";
    // How many player figures there are; the character list sets it when it exists.
    int charactorCount = 0;

    // The single instance, or null when the main scene is not loaded.
    static MainMenu* instane();

    void MainPlayButton();
    void HostageMode();
    void PlaySky();
    void showCashEffect();
    void showConffetiEffect();
    int getTotalLevel(int key, const std::vector<Map>& list) const;

    void ShowPageCalsual();
    void ShowPageMisson();
    void Factory();
    void Shop();
    void ShowDialogState();
    void ShowDialogSetting();
    void showRankCalsual();
    void showRankMisson();
    void showRankSkyDefend();
    void showRankHostage();
    void showRankAll();
    void HideCalsualNotifi();
    void HideMissonNotifi();
    void HideCharactorNotifi();

    void UpdateStarUI(engine::GameObject* obj, const EventParam& p, const EventParam& p2);
    void UpdateSkyScore(engine::GameObject* obj, const EventParam& p, const EventParam& p2);
    void UpdateHostageUI(engine::GameObject* obj, const EventParam& p, const EventParam& p2);
    void DialogClose(engine::GameObject* obj, const EventParam& p, const EventParam& p2);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onDestroy() override;

    static void describe(engine::TypeBuilder<MainMenu>& t);

private:
    void showPage(engine::ObjectHandle page);
    void spawnEffect(const engine::TemplateRef& effect);
    void openUnder(const char* root, const engine::TemplateRef& dialog);
    void showMarker(engine::ObjectHandle marker);
    bool hideMarker(engine::ObjectHandle marker);
    engine::Routine clearDialogShowing();
    void keepMenuUnlessPlaying();
    int totalCalsual_ = 0;
    int totalMisson_ = 0;
    static engine::Ref<MainMenu> instance_;
};

}  // namespace game
