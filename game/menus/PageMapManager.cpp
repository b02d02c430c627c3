/*
 * Fills the grid of one mode's page and turns a tap on a tile into a started level. A rebuild
 * clears the grid, waits for the end of the frame and then runs the loader of the page's type,
 * which reads the catalogue from MapManager and the stars from StoredKeys. The Const::NeedUpdate
 * flags carry the need for a rebuild to the next time the page is enabled. The tap handlers meet
 * in play(), which sets the current map before LevelManager::Play().
 */
#include "game/menus/PageMapManager.h"

#include <algorithm>

#include "engine/assets/Instantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/core/Const.h"
#include "game/core/EventManager.h"
#include "game/core/StoredKeys.h"
#include "game/level/LevelManager.h"
#include "game/localization/LanguageManager.h"
#include "game/menus/HostageItem.h"
#include "game/menus/LevelGroup.h"
#include "game/menus/LevelItem.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MapManager.h"
#include "game/menus/PageCalsualControl.h"

namespace game {
namespace {

using MapType = EnumState::MapType;

// A text the language manager does not have becomes an empty title.
std::string localized(LanguageManager::LanguageID id) { return LanguageManager::getText(id).value_or(""); }

void setInteractable(engine::GameObject& tile, bool on) {
    if (auto* button = tile.getComponent<engine::UiButton>()) button->setInteractable(on);
}

}  // namespace

// Looked up afresh on each call and null while there is no main menu or it has no map manager, so
// callers test the result.
MapManager* PageMapManager::maps() const {
    MainMenu* menu = MainMenu::instane();
    return menu ? menu->mapManager.get() : nullptr;
}

engine::GameObject* PageMapManager::grid() const { return runtime().get(Grid); }

// Returns null for an unset template or a missing parent, so a failure passes down: if a row
// cannot be placed, its tiles come back null too and the loaders skip them.
engine::GameObject* PageMapManager::place(const engine::TemplateRef& t, engine::GameObject* parent) const {
    if (!t.valid() || !parent) return nullptr;
    return engine::Instantiator::instantiate(runtime(), *t.def, parent);
}

void PageMapManager::Show() { gameObject().setActive(true); }

void PageMapManager::Clear() {
    engine::GameObject* g = grid();
    if (!g) return;
    // The handles are collected first, so the loop does not walk the grid's child list while its
    // objects are being destroyed.
    const std::vector<engine::ObjectHandle> children = g->childHandles();
    for (engine::ObjectHandle child : children) runtime().destroy(child);
}

// --- Lifecycle and rebuilds -----------------------------------------------------------

void PageMapManager::onEnable() {
    // The page listens only between onEnable and onDisable. A change made while it is hidden must
    // set the mode's NeedUpdate flag, or the old grid is shown again.
    EventManager::StartListening("UpdateStarUI", MyEvent::Listener::bind(*this, &PageMapManager::UpdateStarUI));
    const bool needed = type == MapType::CALSUAL   ? Const::NeedUpdateCalsual
                        : type == MapType::MISSION ? Const::NeedUpdateMisson
                        : type == MapType::HOSTAGE ? Const::NeedUpdateHostage
                                                   : false;
    if (needed) startRebuild();
}

void PageMapManager::onDisable() {
    // Binds the same object and method as onEnable, so that the listener added there is the one
    // named for removal.
    EventManager::StopListening("UpdateStarUI", MyEvent::Listener::bind(*this, &PageMapManager::UpdateStarUI));
}

void PageMapManager::UpdateStarUI(engine::GameObject*, const EventParam&, const EventParam&) {
    if (gameObject().activeInHierarchy()) startRebuild();
}

void PageMapManager::startRebuild() {
    switch (type) {
        case MapType::CALSUAL: startRoutine(runUpdateCalsual()); break;
        case MapType::MISSION: startRoutine(runUpdateMisson()); break;
        case MapType::HOSTAGE: startRoutine(runUpdateHostage()); break;
        default: break;
    }
}

engine::Routine PageMapManager::runUpdateCalsual() {
    Clear();
    // Clear() takes effect only at the end of the frame. Without this wait the loader would still
    // count the old children and return without building anything.
    co_await engine::WaitEndOfFrame{};
    MapManager* catalogue = maps();
    if (!catalogue || catalogue->listCalsual.empty()) co_return;
    int index = StoredKeys::calsualIndex().get();
    const int last = static_cast<int>(catalogue->listCalsual.size()) - 1;
    if (index < 0 || index > last) {
        // A catalogue that lost maps since the index was stored: show the nearest one.
        engine::Log::line("casual map index " + std::to_string(index) + " is outside the catalogue");
        // With 5 maps a stored index of 7 becomes 4, and a negative one becomes 0.
        index = std::clamp(index, 0, last);
    }
    const Map map = catalogue->listCalsual[static_cast<size_t>(index)];
    LoadCalsual(map);
    // Has to follow LoadCalsual(), which counts the open levels that setIcon() uses to choose
    // between the open and the locked look.
    if (auto* control = gameObject().getComponent<PageCalsualControl>()) control->setIcon(map.icon);
}

engine::Routine PageMapManager::runUpdateMisson() {
    Clear();
    co_await engine::WaitEndOfFrame{};
    LoadMisson();
}

engine::Routine PageMapManager::runUpdateHostage() {
    Clear();
    co_await engine::WaitEndOfFrame{};
    LoadHostage();
}

// --- Building the pages ---------------------------------------------------------------

void PageMapManager::LoadCalsual(const Map& map) {
    Const::numberLV_Calsual_unlock_inMap = 0;
    engine::GameObject* g = grid();
    if (type != MapType::CALSUAL || !g || g->childCount() > 0) return;
    engine::Log::line("Load Calsual");
    Const::NeedUpdateCalsual = false;
    if (MainMenu* menu = MainMenu::instane()) menu->HideCalsualNotifi();
    // The totals cover the whole casual catalogue, although the grid shows a single map.
    if (MapManager* catalogue = maps()) FillStatus(Const::KEY_STAR_CALSUAL, catalogue->listCalsual);

    engine::GameObject* groupObject = place(LevelGroupPrelad, g);
    LevelGroup* group = groupObject ? groupObject->getComponent<LevelGroup>() : nullptr;
    if (!group) return;
    group->setLevelGroupName(localized(map.name));
    group->changeBG(map.BG_Level);
    engine::GameObject* content = runtime().get(group->content);
    // An announced map gets one row of its own kind in place of tiles. The open-level count stays
    // 0, so its icon is shown locked.
    if (map.LevelNumber == 0) {
        place(LevelRowCommingPrelad, content);
        return;
    }
    float delay = 0.f;
    engine::GameObject* row = nullptr;
    // The click listeners hold this reference instead of a bare this, and test it when tapped, in
    // case the page is gone by then.
    engine::Ref<PageMapManager> self(this);
    for (size_t i = 0; i < map.levels.size(); ++i) {
        // A row starts at i = 0, 4, 8 and so on; 10 levels give rows of 4, 4 and 2.
        if (i % kTilesPerRow == 0) row = place(LevelRowPrelad, content);
        engine::GameObject* tile = place(LevelItemPrelad, row);
        if (!tile) continue;
        auto* item = tile->getComponent<LevelItem>();
        if (item) {
            item->setLevelName(std::to_string(i + 1));
            item->changeBG(map.BG_Item);
        }
        // Each placed tile grows from half size, 0.03 s after the one before: the sixth starts at
        // 0.15 s and ends at 0.45 s. Unscaled time keeps the entrance running when game time is
        // slowed or stopped.
        engine::ObjectTweens(*tile).scaleFrom({0.5f, 0.5f, 0.5f}, kEntranceSeconds).setDelay(delay).setUnscaled();
        const std::string& level = map.levels[i];
        // A level without a record reads as -1 and is locked; 0 means open with no stars yet.
        const int star = StoredKeys::levelRecord(level, -1).get();
        if (star < 0) {
            setInteractable(*tile, false);
        } else {
            setInteractable(*tile, true);
            if (item) item->setStar(star);
            // The lambda copies map and level, since both are references here and the caller's map
            // is gone by the time of a tap.
            if (auto* button = tile->getComponent<engine::UiButton>())
                button->addClickListener([self, map, level] {
                    if (PageMapManager* page = self.get()) page->onClick(map, level);
                });
            ++Const::numberLV_Calsual_unlock_inMap;
        }
        delay += kEntranceStagger;
    }
}

void PageMapManager::LoadMisson() {
    engine::GameObject* g = grid();
    // The test for an empty grid keeps groups from being added twice: if two rebuilds start in one
    // frame, the first to resume fills the grid and the second returns here.
    if (type != MapType::MISSION || !g || g->childCount() > 0) return;
    engine::Log::line("Load Misson");
    Const::NeedUpdateMisson = false;
    const std::string label = localized(LanguageManager::LanguageID::MISSON);
    const int unlocked = StoredKeys::unlockMisson().get();
    if (MainMenu* menu = MainMenu::instane()) menu->HideMissonNotifi();
    MapManager* catalogue = maps();
    if (!catalogue) return;
    FillStatus(Const::KEY_STAR_MISSON, catalogue->listMision);
    engine::Ref<PageMapManager> self(this);
    int n = 0;
    for (const Map& map : catalogue->listMision) {
        // Counted before the group is placed, so a title's number follows the map's position in
        // the list even if an earlier group could not be built.
        ++n;
        engine::GameObject* groupObject = place(MissonGroupPrelad, g);
        LevelGroup* group = groupObject ? groupObject->getComponent<LevelGroup>() : nullptr;
        if (!group) continue;
        group->setLevelGroupName(label + " " + std::to_string(n));
        group->changeBG(map.BG_Item);
        // Missions open as whole maps, not level by level: a stored value of 3 opens the maps with
        // ids up to 3.
        const bool open = unlocked >= map.id;
        group->setIcon(map.icon, open);
        // A mission has one row for all its levels; kTilesPerRow is not applied here.
        engine::GameObject* row = place(MissonRowPrelad, runtime().get(group->content));
        for (const std::string& level : map.levels) {
            engine::GameObject* tile = place(MissonItemPrelad, row);
            if (!tile) continue;
            if (!open) {
                // Inert: not even the tile's own wiring (the page hiding itself) may run.
                setInteractable(*tile, false);
                continue;
            }
            // The tiles of a mission share one action: the listener captures the map but no level,
            // so a tap starts the mission itself.
            if (auto* button = tile->getComponent<engine::UiButton>())
                button->addClickListener([self, map] {
                    if (PageMapManager* page = self.get()) page->onMissonClick(map);
                });
            // The default is 0 here, not -1, because the lock was already decided by the map's id;
            // a level not yet played shows no stars.
            if (auto* item = tile->getComponent<LevelItem>()) item->setStarMisson(StoredKeys::levelRecord(level, 0).get());
        }
    }
}

void PageMapManager::LoadHostage() {
    engine::GameObject* g = grid();
    if (type != MapType::HOSTAGE || !g || g->childCount() > 0) return;
    engine::Log::line("Load HOSTAGE");
    Const::NeedUpdateHostage = false;
    MapManager* catalogue = maps();
    if (!catalogue) return;
    const Map& hostage = catalogue->Hostage;
    FillStatus(Const::KEY_STAR_HOSTAGE, hostage);
    engine::GameObject* groupObject = place(HostageGroupPrelad, g);
    LevelGroup* group = groupObject ? groupObject->getComponent<LevelGroup>() : nullptr;
    if (!group) return;
    group->setLevelGroupName(localized(hostage.name));
    engine::GameObject* content = runtime().get(group->content);
    engine::GameObject* row = nullptr;
    engine::Ref<PageMapManager> self(this);
    for (size_t i = 0; i < hostage.levels.size(); ++i) {
        if (i % kTilesPerRow == 0) row = place(LevelRowPrelad, content);
        engine::GameObject* tile = place(HostageItemPrelad, row);
        if (!tile) continue;
        // Labels count from 1 while hostage level names count from 0, so the tile labelled "1"
        // belongs to the name ending in "_0".
        if (auto* item = tile->getComponent<LevelItem>()) item->setLevelName(std::to_string(i + 1));
        setInteractable(*tile, true);
        const std::string& level = hostage.levels[i];
        // The default of 0 makes a hostage level without a record open, unlike a casual one.
        const int star = StoredKeys::levelRecord(level, 0).get();
        if (star < 0) continue;
        if (auto* item = tile->getComponent<LevelItem>()) item->setStar(star);
        if (auto* button = tile->getComponent<engine::UiButton>())
            button->addClickListener([self, level] {
                if (PageMapManager* page = self.get()) page->onHostageItemClick(level);
            });
        if (star == 3)
            if (auto* black = tile->getComponent<HostageItem>()) black->changeToBlack();
    }
}

// --- Totals ---------------------------------------------------------------------------

void PageMapManager::fillStatus(const std::string& key, const std::vector<const Map*>& list) {
    if (engine::UiText* all = AllStar.get()) all->setText(std::to_string(StoredKey<int>(StoreKind::Save, key, 0).get()));
    int total = 0;
    int done = 0;
    for (const Map* map : list) {
        for (const std::string& level : map->levels) {
            ++total;
            if (StoredKeys::levelRecord(level, -1).get() > 0) ++done;
        }
    }
    if (engine::UiText* stat = currentLevelStat.get()) stat->setText(std::to_string(done) + "/" + std::to_string(total));
}

void PageMapManager::FillStatus(const std::string& key, const std::vector<Map>& list) {
    // Pointers avoid copying every map with its level names; they stay valid because list outlives
    // the call.
    std::vector<const Map*> all;
    for (const Map& m : list) all.push_back(&m);
    fillStatus(key, all);
}

void PageMapManager::FillStatus(const std::string& key, const Map& map) { fillStatus(key, {&map}); }

// --- Starting a level -----------------------------------------------------------------

void PageMapManager::play(const std::optional<Map>& map, const std::string* levelname) {
    MapManager* catalogue = maps();
    LevelManager* levels = levelManager.get();
    if (!catalogue || !levels) return;
    catalogue->thisMap = map;
    if (levelname) levels->levelname = *levelname;
    levels->Play();
}

// Only casual play records the level as the current one and hides the page from code; the mission
// and hostage handlers do neither.
void PageMapManager::onClick(const Map& map, const std::string& str) {
    StoredKeys::currentLevel().set(str);
    play(map, &str);
    gameObject().setActive(false);
}

void PageMapManager::onMissonClick(const Map& map) { play(map, nullptr); }

void PageMapManager::onHostageItemClick(const std::string& levelname) {
    MapManager* catalogue = maps();
    if (!catalogue) return;
    // Hostage is read from the catalogue at the tap, so the listener needs to capture only the
    // level name.
    play(catalogue->Hostage, &levelname);
}

void PageMapManager::describe(engine::TypeBuilder<PageMapManager>& t) {
    using P = PageMapManager;
    // In files "mapType": a component's "type" key names the component itself.
    t.field("mapType", &P::type)
        .field("Grid", &P::Grid)
        .field("levelManager", &P::levelManager)
        .field("LevelGroupPrelad", &P::LevelGroupPrelad)
        .field("LevelRowPrelad", &P::LevelRowPrelad)
        .field("LevelRowCommingPrelad", &P::LevelRowCommingPrelad)
        .field("LevelItemPrelad", &P::LevelItemPrelad)
        .field("MissonGroupPrelad", &P::MissonGroupPrelad)
        .field("MissonRowPrelad", &P::MissonRowPrelad)
        .field("MissonItemPrelad", &P::MissonItemPrelad)
        .field("HostageGroupPrelad", &P::HostageGroupPrelad)
        .field("HostageItemPrelad", &P::HostageItemPrelad)
        .field("currentLevelStat", &P::currentLevelStat)
        .field("AllStar", &P::AllStar);
    // Continus has an empty body, so invoking it changes nothing.
    t.op("Show", &P::Show).op("Clear", &P::Clear).op("Continus", &P::Continus);
}

}  // namespace game
