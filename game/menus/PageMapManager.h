#pragma once
#include <string>
#include <vector>

#include "engine/assets/TemplateRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/EnumState.h"
#include "game/core/MyEvent.h"
#include "game/menus/Map.h"

namespace engine {
class GameObject;
class UiText;
}  // namespace engine

namespace game {

class LevelManager;
class MapManager;

// A level selection page of one mode (casual, mission or hostage): fills its grid with
// the maps' groups, rows and level tiles from the stored stars and locks, shows the page
// totals, and starts a level when an open tile is tapped. The grid is kept while nothing
// changed: it is rebuilt only when the mode's flag is set as the page is enabled, or when
// "UpdateStarUI" arrives while the page is shown.
class PageMapManager : public engine::Component {
public:
    static constexpr int kTilesPerRow = 4;
    static constexpr float kEntranceSeconds = 0.3f;
    static constexpr float kEntranceStagger = 0.03f;  // between one casual tile and the next

    EnumState::MapType type = EnumState::MapType::CALSUAL;
    engine::ObjectHandle Grid{};
    engine::Ref<LevelManager> levelManager;
    engine::TemplateRef LevelGroupPrelad;
    engine::TemplateRef LevelRowPrelad;
    engine::TemplateRef LevelRowCommingPrelad;
    engine::TemplateRef LevelItemPrelad;
    engine::TemplateRef MissonGroupPrelad;
    engine::TemplateRef MissonRowPrelad;
    engine::TemplateRef MissonItemPrelad;
    engine::TemplateRef HostageGroupPrelad;
    engine::TemplateRef HostageItemPrelad;
    engine::Ref<engine::UiText> currentLevelStat;
    engine::Ref<engine::UiText> AllStar;

    void Show();
    // Destroys the grid's content at the end of the frame.
    void Clear();
    // Each builds only on the page of its mode and into an empty grid.
    void LoadCalsual(const Map& map);
    void LoadMisson();
    void LoadHostage();
    void FillStatus(const std::string& key, const std::vector<Map>& list);
    void FillStatus(const std::string& key, const Map& map);

    void onClick(const Map& map, const std::string& str);
    void onMissonClick(const Map& map);
    void onHostageItemClick(const std::string& levelname);
    void Continus() {}

    void UpdateStarUI(engine::GameObject* obj, const EventParam& param, const EventParam& param2);

    engine::Routine runUpdateCalsual();
    engine::Routine runUpdateMisson();
    engine::Routine runUpdateHostage();

    void onEnable() override;
    void onDisable() override;

    static void describe(engine::TypeBuilder<PageMapManager>& t);

private:
    MapManager* maps() const;
    engine::GameObject* grid() const;
    void startRebuild();
    engine::GameObject* place(const engine::TemplateRef& t, engine::GameObject* parent) const;
    void fillStatus(const std::string& key, const std::vector<const Map*>& maps);
    void play(const std::optional<Map>& map, const std::string* levelname);
};

}  // namespace game
