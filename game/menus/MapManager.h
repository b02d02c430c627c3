#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"
#include "game/menus/Map.h"

namespace game {

// The map catalogue of the main scene: the casual maps, the mission maps and the hostage
// map in order, each map's level names, which map holds a level and which level comes
// next; and the internet clock the factory measures production against.
class MapManager : public engine::Component {
public:
    std::vector<Map> listCalsual;
    std::vector<Map> listMision;
    Map Hostage;
    // The current map, as an index into one of the lists (maps are values, not objects).
    std::optional<Map> thisMap;
    engine::DateTime currentdate;
    // Any HTTP endpoint that answers with a standard Date header (scene configuration).
    std::string timeServerUrl;

    // The first map, casual then mission, that holds the level; none otherwise.
    std::optional<Map> FindMap(const std::string& levelName) const;
    std::optional<Map> FindMapByID(int id) const;
    bool isFristOfMap(const std::string& levelName) const;
    bool isEndOfMap(const std::string& levelName) const;
    std::optional<Map> NextOfMap(const Map& m) const;
    // The level after levelName in thisMap, or the first of the next map, or "-1"; unless
    // onlyReturnName, moving to the next map makes it current.
    std::string NextLevel(const std::string& levelName, bool onlyReturnName);
    // Fetches the clock from the time server (a routine across frames).
    engine::Routine GetInternetTime();

    // Level names of every map, from their group names and counts.
    void buildLevelLists();

    void onCreate() override;
    void onStart() override;
    void update() override;
    void onAppPause(bool paused) override;

    static void describe(engine::TypeBuilder<MapManager>& t);

private:
    int time_ = 0;  // the next whole second of scene time at which the clock moves on
};

}  // namespace game
