/*
 * Builds the maps' level names from group name and count, then answers which map holds a level and
 * which level follows it. The names are made in onCreate, so onStart can open the first level;
 * until then a lookup by level name finds nothing. Lookups hand out copies, so thisMap is a
 * separate value that must be refreshed when the lists are rebuilt. Apart from this, currentdate
 * is set from a server's Date header and moved on by update().
 */
#include "game/menus/MapManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpSystem.h"
#include "game/ads/AdManager.h"
#include "game/core/EventManager.h"
#include "game/core/StoredKeys.h"

namespace game {
namespace {

// Names run from first up to and including LevelNumber. A group "A" with LevelNumber 3 gives A_1
// to A_3 when first is 1, and four names, A_0 to A_3, when first is 0. With first 1 and a count of
// 0 the list stays empty.
void fillLevels(Map& map, int first) {
    map.levels.clear();
    for (int k = first; k <= map.LevelNumber; ++k) map.levels.push_back(map.LevelGroupName + "_" + std::to_string(k));
}

bool holds(const Map& map, const std::string& levelName) {
    return std::find(map.levels.begin(), map.levels.end(), levelName) != map.levels.end();
}

// The map after the one with this id in its own list; none at the list's end.
std::optional<Map> after(const std::vector<Map>& list, int id, bool& found) {
    // found tells an id that is not in the list from the last map of the list, since both return
    // nothing.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].id != id) continue;
        found = true;
        if (i + 1 < list.size()) return list[i + 1];
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

void MapManager::buildLevelLists() {
    for (Map& m : listCalsual) fillLevels(m, 1);
    for (Map& m : listMision) fillLevels(m, 1);
    fillLevels(Hostage, 0);  // the hostage map counts from 0, its count included
    if (thisMap) {
        // The current map is a copy: give it the lists too.
        if (auto same = FindMapByID(thisMap->id); same && same->type == thisMap->type) thisMap = same;
        else if (thisMap->type == EnumState::MapType::HOSTAGE) thisMap = Hostage;
    }
}

void MapManager::onCreate() { buildLevelLists(); }

void MapManager::onStart() {
    // A fresh install opens the very first level.
    if (!listCalsual.empty() && !listCalsual.front().levels.empty()) {
        // -1 is the default for a level without a record, which the pages show as locked. Writing
        // 0 only in that case opens the level without erasing stars already earned.
        auto first = StoredKeys::levelRecord(listCalsual.front().levels.front(), -1);
        if (first.get() == -1) first.set(0);
    }
    AdManager::init();
    if (AdManager* adverts = AdManager::Instance()) adverts->showBanner(engine::BannerPosition::Bottom);
}

void MapManager::onAppPause(bool paused) {
    // Coming back to the app fetches the clock again, because update() moves it by scene time
    // only.
    if (!paused) startRoutine(GetInternetTime());
}

void MapManager::update() {
    float sceneTime = runtime().time().timeSinceLevelLoad;
    if (sceneTime >= static_cast<float>(time_)) {
        // At scene time 4.2 the next step is due at 5, so the frames in between add nothing.
        time_ = static_cast<int>(std::floor(sceneTime)) + 1;
        currentdate = currentdate.addSeconds(1);
    }
}

engine::Routine MapManager::GetInternetTime() {
    auto* http = runtime().system<engine::HttpSystem>();
    std::optional<engine::HttpResponse> answer;
    engine::HttpRequestHandle request;
    // The callback writes into answer, which lives in the routine's own frame and so lasts through
    // the wait below; request is declared after it and is therefore destroyed first.
    if (http && !timeServerUrl.empty())
        request = http->client().get(timeServerUrl, [&answer](engine::HttpResponse r) { answer = std::move(r); });
    else
        answer = engine::HttpResponse{};  // nowhere to ask: the same as no answer
    co_await engine::WaitUntil{[&answer] { return answer.has_value(); }};

    std::optional<std::string> date = answer->ok() ? answer->headers.get("date") : std::nullopt;
    if (!date) {
        engine::Log::line("currentdate is null ");
        EventManager::TriggerEvent("UpdateTime", &gameObject(), "noload");
        co_return;
    }
    auto parsed = engine::DateTime::parseGeneral(*date);
    if (!parsed) co_return;  // a header that does not parse changes nothing
    currentdate = *parsed;
    EventManager::TriggerEvent("UpdateTime", &gameObject(), "loaded");
}

std::optional<Map> MapManager::FindMap(const std::string& levelName) const {
    for (const auto* list : {&listCalsual, &listMision})
        for (const Map& m : *list)
            if (holds(m, levelName)) return m;
    return std::nullopt;
}

// Hostage is not searched, which is why buildLevelLists() refreshes a current hostage map in a
// branch of its own.
std::optional<Map> MapManager::FindMapByID(int id) const {
    for (const auto* list : {&listCalsual, &listMision})
        for (const Map& m : *list)
            if (m.id == id) return m;
    return std::nullopt;
}

bool MapManager::isFristOfMap(const std::string& levelName) const {
    // The test for an empty list must come before front(), which is undefined on an empty vector;
    // a map with LevelNumber 0 has one.
    for (const auto* list : {&listCalsual, &listMision})
        for (const Map& m : *list)
            if (!m.levels.empty() && m.levels.front() == levelName) return true;
    return false;
}

bool MapManager::isEndOfMap(const std::string& levelName) const {
    for (const auto* list : {&listCalsual, &listMision})
        for (const Map& m : *list)
            if (!m.levels.empty() && m.levels.back() == levelName) return true;
    return false;
}

std::optional<Map> MapManager::NextOfMap(const Map& m) const {
    bool found = false;
    auto next = after(listCalsual, m.id, found);
    if (found) return next;  // play never passes from the last casual map into the missions
    return after(listMision, m.id, found);
}

std::string MapManager::NextLevel(const std::string& levelName, bool onlyReturnName) {
    if (!thisMap) return "-1";
    const auto& levels = thisMap->levels;
    auto it = std::find(levels.begin(), levels.end(), levelName);
    if (it == levels.end()) return "-1";
    if (it + 1 != levels.end()) return *(it + 1);
    std::optional<Map> next = NextOfMap(*thisMap);
    if (!next) return "-1";
    // levels and it point into the old thisMap, so neither may be used after this assignment.
    if (!onlyReturnName) thisMap = next;
    // An announced map has no names yet, so its first name is composed here instead of being read
    // with front().
    if (next->LevelNumber == 0) return next->LevelGroupName + "_1";
    return next->levels.front();
}

void MapManager::describe(engine::TypeBuilder<MapManager>& t) {
    t.field("listCalsual", &MapManager::listCalsual)
        .field("listMision", &MapManager::listMision)
        .field("Hostage", &MapManager::Hostage)
        .field("timeServerUrl", &MapManager::timeServerUrl);
}

}  // namespace game
