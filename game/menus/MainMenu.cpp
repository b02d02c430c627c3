/*
 * Runs the main menu: its texts and markers at start-up, its pages and dialogs, and the start of
 * play. onCreate() claims the shared instance, and onStart() fills the texts by calling the same
 * handlers that events call later. The play methods set the map manager's current map where
 * needed, give the level manager a level name and call Play(); two of the three then check whether
 * a level was really placed. Linked objects are looked up at each use and skipped when missing.
 */
#include "game/menus/MainMenu.h"

#include "engine/assets/Instantiator.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/LocalLeaderboard.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/UiText.h"
#include "game/characters/Charactor.h"
#include "game/core/Const.h"
#include "game/core/EventManager.h"
#include "engine/assets/TemplateDef.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/core/StoredKeys.h"
#include "game/level/LevelManager.h"
#include "game/menus/MapManager.h"
#include "game/menus/PageMapManager.h"

namespace game {

engine::Ref<MainMenu> MainMenu::instance_;

MainMenu* MainMenu::instane() {
    // Without a current runtime the answer is null before instance_ is resolved at all.
    if (!engine::Runtime::hasCurrent()) return nullptr;
    return instance_.get();
}

void MainMenu::onCreate() {
    if (!instane()) instance_.reset(this);  // a second menu does not replace the first
}

// These handlers run only between onEnable() and onDisable(), which must list the same pairs. That
// includes "DialogClose", which frees the weapon's input again.
void MainMenu::onEnable() {
    EventManager::StartListening("UpdateStarUI", MyEvent::Listener::bind(*this, &MainMenu::UpdateStarUI));
    EventManager::StartListening("UpdateSkyScore", MyEvent::Listener::bind(*this, &MainMenu::UpdateSkyScore));
    EventManager::StartListening("UpdateHostageUI", MyEvent::Listener::bind(*this, &MainMenu::UpdateHostageUI));
    EventManager::StartListening("DialogClose", MyEvent::Listener::bind(*this, &MainMenu::DialogClose));
}

void MainMenu::onDisable() {
    EventManager::StopListening("UpdateStarUI", MyEvent::Listener::bind(*this, &MainMenu::UpdateStarUI));
    EventManager::StopListening("UpdateSkyScore", MyEvent::Listener::bind(*this, &MainMenu::UpdateSkyScore));
    EventManager::StopListening("UpdateHostageUI", MyEvent::Listener::bind(*this, &MainMenu::UpdateHostageUI));
    EventManager::StopListening("DialogClose", MyEvent::Listener::bind(*this, &MainMenu::DialogClose));
}

void MainMenu::onStart() {
    int music = StoredKeys::music().get();
    // Only a stored 1 or 0 changes the mute state; another value leaves the audio as it is.
    if (auto* audio = runtime().system<engine::AudioManager>()) {
        if (music == 1) audio->setMuted(false);
        else if (music == 0) audio->setMuted(true);
    }
    // Called directly with a null sender, so UpdateStarUI() refreshes the numbers without taking
    // this for a return from a level.
    UpdateStarUI(nullptr, std::nullopt, std::nullopt);
    UpdateSkyScore(nullptr, std::nullopt, std::nullopt);
    UpdateHostageUI(nullptr, std::nullopt, std::nullopt);

    // Without a character list, charactorCount keeps the value it already has.
    if (Charactor* figures = charactorManager.get()) charactorCount = static_cast<int>(figures->list.size());
    if (MapManager* maps = mapManager.get()) {
        totalCalsual_ = getTotalLevel(0, maps->listCalsual);
        totalMisson_ = getTotalLevel(0, maps->listMision);
    }
    // New content since the player last looked: a marker; the first start records the baseline.
    struct Count {
        StoredKey<int> stored;
        int current;
        engine::ObjectHandle marker;
    };
    Count counts[] = {{StoredKeys::totalCharactor(), charactorCount, newCharactorNotifi},
                      {StoredKeys::totalCalsual(), totalCalsual_, newCalsualNotifi},
                      {StoredKeys::totalMisson(), totalMisson_, newMissonNotifi}};
    for (const Count& c : counts) {
        int stored = c.stored.get();
        // A stored 0 means there is no baseline yet, so no marker. With 20 stored, a current count
        // of 25 shows the marker, while 20 or 15 does not.
        if (stored > 0 && stored < c.current) showMarker(c.marker);
    }
    // Fills in missing baselines only. Where a marker was raised, the old count stays stored until
    // the matching Hide method saves the new one, so an unseen marker comes back at the next
    // start.
    for (const Count& c : counts)
        if (c.stored.get() == 0) c.stored.set(c.current);

    // In debug mode each start of the menu adds 10000 to the stored money, then announces the
    // change.
    if (Const::isDebug) {
        StoredKeys::money().add(10000);
        EventManager::TriggerEvent("UpdateMoneyUI");
    }
}

// The marker is activated first and then shaken once, equally on all three axes.
void MainMenu::showMarker(engine::ObjectHandle marker) {
    engine::GameObject* m = runtime().get(marker);
    if (!m) return;
    m->setActive(true);
    engine::ShakeOptions shake;
    shake.strength = {1, 1, 1};
    shake.vibrato = 10;
    shake.randomness = 90;
    shake.fadeOut = true;
    engine::ObjectTweens(*m).shakeScale(1.f, shake);
}

// Returns true only when it switched off a marker that was active. The Hide methods save their
// count on that result, so looking at a page without a marker writes nothing.
bool MainMenu::hideMarker(engine::ObjectHandle marker) {
    engine::GameObject* m = runtime().get(marker);
    if (!m || !m->activeSelf()) return false;
    m->setActive(false);
    return true;
}

// Saves the count taken in onStart(), so the next start compares equal and shows no marker until
// more levels are added.
void MainMenu::HideCalsualNotifi() {
    if (hideMarker(newCalsualNotifi)) StoredKeys::totalCalsual().set(totalCalsual_);
}
void MainMenu::HideMissonNotifi() {
    if (hideMarker(newMissonNotifi)) StoredKeys::totalMisson().set(totalMisson_);
}
void MainMenu::HideCharactorNotifi() {
    if (hideMarker(newCharactorNotifi)) StoredKeys::totalCharactor().set(charactorCount);
}

// The panel comes back only when the sender is the level manager's own object; any other sender
// just refreshes the star totals.
void MainMenu::UpdateStarUI(engine::GameObject* obj, const EventParam&, const EventParam&) {
    // The level manager sends it when play leaves a level: the menu comes back.
    if (LevelManager* levels = levelManager.get(); obj && levels && obj == &levels->gameObject())
        if (engine::GameObject* panel = runtime().get(menuPanel)) panel->setActive(true);
    if (auto* t = starCalsual.get()) t->setText(std::to_string(StoredKeys::starCalsual().get()));
    if (auto* t = starMisson.get()) t->setText(std::to_string(StoredKeys::starMisson().get()));
}

void MainMenu::UpdateSkyScore(engine::GameObject*, const EventParam&, const EventParam&) {
    if (auto* t = skyScore.get()) t->setText(std::to_string(StoredKeys::bestSky().get()));
}

void MainMenu::UpdateHostageUI(engine::GameObject*, const EventParam&, const EventParam&) {
    int rescued = StoredKeys::totalHostage().get();
    if (auto* t = txtHostageNumber.get()) t->setText(std::to_string(rescued));
    // The button appears from 16 rescued hostages on. At 15 or fewer it is left as it is, not
    // hidden.
    if (rescued > 15)
        if (engine::GameObject* b = runtime().get(btnMenuHostage)) b->setActive(true);
}

void MainMenu::DialogClose(engine::GameObject*, const EventParam&, const EventParam&) {
    // The weapon dialog sets Const::DialogShowing when created and does not clear it itself; this
    // routine does so after the wait. Only the routine is suspended, so the handler returns at
    // once.
    startRoutine(clearDialogShowing());
}

engine::Routine MainMenu::clearDialogShowing() {
    co_await engine::WaitSeconds{0.5f};
    Const::DialogShowing = false;
}

// A missing root object or an unset template opens nothing and logs nothing. The root is found by
// name at each call, so the names passed below must match objects in the scene.
void MainMenu::openUnder(const char* root, const engine::TemplateRef& dialog) {
    engine::GameObject* parent = runtime().find(root);
    if (parent && dialog.valid()) engine::Instantiator::instantiate(runtime(), *dialog.def, parent);
}

void MainMenu::ShowPageCalsual() { showPage(pageCalsual); }
void MainMenu::ShowPageMisson() { showPage(pageMission); }

void MainMenu::showPage(engine::ObjectHandle page) {
    engine::GameObject* object = runtime().get(page);
    // An unresolved handle and an object without a PageMapManager both end as null here, and the
    // press has no effect.
    if (auto* levels = object ? object->getComponent<PageMapManager>() : nullptr) levels->Show();
}

void MainMenu::Factory() { openUnder("Canvas", DialogFactory); }
void MainMenu::Shop() { openUnder("Canvas", DialogShop); }
void MainMenu::ShowDialogState() { openUnder("UICanvas", DialogState); }
void MainMenu::ShowDialogSetting() { openUnder("UICanvas", DialogSetting); }
// The board ids come from fields registered in describe(), so scene data can replace the defaults
// in the header.
void MainMenu::showRankCalsual() { engine::LocalLeaderboard::instance().showBoard(boardCalsual); }
void MainMenu::showRankMisson() { engine::LocalLeaderboard::instance().showBoard(boardMisson); }
void MainMenu::showRankSkyDefend() { engine::LocalLeaderboard::instance().showBoard(boardSky); }
void MainMenu::showRankHostage() { engine::LocalLeaderboard::instance().showBoard(boardHostage); }
void MainMenu::showRankAll() { engine::LocalLeaderboard::instance().showAllBoards(); }

void MainMenu::onDestroy() {
    // Only the registered menu clears the reference; a second menu being destroyed leaves the
    // first one reachable.
    if (instance_.get() == this) instance_.reset();
}

void MainMenu::MainPlayButton() {
    MapManager* maps = mapManager.get();
    LevelManager* levels = levelManager.get();
    if (!maps || !levels) return;
    std::string name = StoredKeys::currentLevel().get();
    // A stored "0" starts the first level of the first casual map: if that map lists "1" and "2",
    // name becomes "1". A map without levels gives an empty name. Any other stored name is kept,
    // and its map is looked up instead.
    if (name == "0") {
        if (maps->listCalsual.empty()) return;
        maps->thisMap = maps->listCalsual.front();
        name = maps->thisMap->levels.empty() ? std::string() : maps->thisMap->levels.front();
    } else {
        maps->thisMap = maps->FindMap(name);
    }
    // Play() takes no arguments, so the current map and the level name must both be set before it.
    levels->levelname = name;
    levels->Play();
    keepMenuUnlessPlaying();
}

void MainMenu::HostageMode() {
    MapManager* maps = mapManager.get();
    LevelManager* levels = levelManager.get();
    if (!maps || !levels) return;
    maps->thisMap = maps->Hostage;
    const auto& names = maps->Hostage.levels;
    // Makes up to five draws for a level other than the one last set, to avoid an immediate
    // repeat. With two names, one of them current, even draws all miss about once in 32 tries.
    // When the only name is the current one, all five miss and Play() is not called.
    for (int attempt = 0; attempt < 5 && !names.empty(); ++attempt) {
        // The draw is used directly as an index, which relies on range() leaving out its upper
        // bound.
        const std::string& pick = names[static_cast<size_t>(engine::Random::range(0, static_cast<int>(names.size())))];
        if (pick != levels->levelname) {
            levels->levelname = pick;
            levels->Play();
            break;
        }
    }
    keepMenuUnlessPlaying();
}

void MainMenu::keepMenuUnlessPlaying() {
    // The play buttons hide the menu before they call here. When no level was placed (no
    // map holds the stored name after the last level, no hostage level to pick) the menu
    // stays: otherwise the player faces an empty screen with no button and no back key.
    LevelManager* levels = levelManager.get();
    // Read straight after Play(), so LoadDone must already tell by then whether a level was
    // placed.
    if (levels && levels->LoadDone) return;
    if (engine::GameObject* panel = runtime().get(menuPanel)) panel->setActive(true);
}

void MainMenu::PlaySky() {
    if (LevelManager* levels = levelManager.get()) {
        // The sky level plays with whatever map is current; before any map was chosen (a
        // fresh menu) there is none and the level manager would place nothing, so the
        // first casual map is made current, as leaving a level does.
        if (MapManager* maps = mapManager.get(); maps && !maps->thisMap && !maps->listCalsual.empty())
            maps->thisMap = maps->listCalsual.front();
        levels->levelname = "sky";
        levels->Play();
    }
}

// Each call creates a new root object at height 15, with no parent. No reference is kept, so
// nothing here removes it later.
void MainMenu::spawnEffect(const engine::TemplateRef& effect) {
    if (!effect.valid()) return;
    engine::Instantiator::Placement at;
    at.position = engine::Vec3{0, 15, 0};
    engine::Instantiator::instantiate(runtime(), *effect.def, nullptr, at);
}

void MainMenu::showCashEffect() { spawnEffect(cashEffect); }
void MainMenu::showConffetiEffect() { spawnEffect(ConffetiEffect); }

// Adds up the levels over all maps; the first argument plays no part. Maps with 10 and 5 levels
// give 15.
int MainMenu::getTotalLevel(int, const std::vector<Map>& list) const {
    int total = 0;
    for (const Map& m : list) total += static_cast<int>(m.levels.size());
    return total;
}

void MainMenu::describe(engine::TypeBuilder<MainMenu>& t) {
    using M = MainMenu;
    // charactorCount is not registered, since onStart() works it out from the character list.
    t.field("levelManager", &M::levelManager)
        .field("mapManager", &M::mapManager)
        .field("languageManager", &M::languageManager)
        .field("charactorManager", &M::charactorManager)
        .field("menuPanel", &M::menuPanel)
        .field("pageCalsual", &M::pageCalsual)
        .field("pageMission", &M::pageMission)
        .field("DialogState", &M::DialogState)
        .field("DialogSetting", &M::DialogSetting)
        .field("DialogShop", &M::DialogShop)
        .field("DialogFactory", &M::DialogFactory)
        .field("btnMenuHostage", &M::btnMenuHostage)
        .field("newCalsualNotifi", &M::newCalsualNotifi)
        .field("newMissonNotifi", &M::newMissonNotifi)
        .field("newCharactorNotifi", &M::newCharactorNotifi)
        .field("starCalsual", &M::starCalsual)
        .field("starMisson", &M::starMisson)
        .field("skyScore", &M::skyScore)
        .field("txtHostageNumber", &M::txtHostageNumber)
        .field("cashEffect", &M::cashEffect)
        .field("ConffetiEffect", &M::ConffetiEffect)
        .field("boardCalsual", &M::boardCalsual)
        .field("boardMisson", &M::boardMisson)
        .field("boardSky", &M::boardSky)
        .field("boardHostage", &M::boardHostage);
    // The four event handlers are left out of the operations, as they are reached through
    // EventManager.
    t.op("MainPlayButton", &M::MainPlayButton)
        .op("HostageMode", &M::HostageMode)
        .op("PlaySky", &M::PlaySky)
        .op("showCashEffect", &M::showCashEffect)
        .op("showConffetiEffect", &M::showConffetiEffect)
        .op("ShowPageCalsual", &M::ShowPageCalsual)
        .op("ShowPageMisson", &M::ShowPageMisson)
        .op("Factory", &M::Factory)
        .op("Shop", &M::Shop)
        .op("ShowDialogState", &M::ShowDialogState)
        .op("ShowDialogSetting", &M::ShowDialogSetting)
        .op("showRankCalsual", &M::showRankCalsual)
        .op("showRankMisson", &M::showRankMisson)
        .op("showRankSkyDefend", &M::showRankSkyDefend)
        .op("showRankHostage", &M::showRankHostage)
        .op("showRankAll", &M::showRankAll)
        .op("HideCalsualNotifi", &M::HideCalsualNotifi)
        .op("HideMissonNotifi", &M::HideMissonNotifi)
        .op("HideCharactorNotifi", &M::HideCharactorNotifi);
}

}  // namespace game
