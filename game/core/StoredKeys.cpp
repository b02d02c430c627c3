/*
 * Builds the key object for each stored value, fixing its store, text and default in one place.
 * Nothing is read or written here; that happens when the caller uses get(), set() or add() on the
 * result. The key texts are the names under which existing saves hold their values, so changing a
 * text, or moving a key between S and P, makes the old value read as absent.
 */
#include "game/core/StoredKeys.h"

#include "game/core/Const.h"

namespace game {
namespace {
constexpr StoreKind S = StoreKind::Save;
constexpr StoreKind P = StoreKind::Preferences;
// The view is copied into a string first because a plain character pointer and a view cannot be
// joined with +.
std::string named(const char* prefix, std::string_view member) { return prefix + std::string(member); }
}  // namespace

// The caller picks the default, so an absent record can read differently in two places.
// ButtonContinus passes 0 and takes 0 as not yet finished.
StoredKey<int> StoredKeys::levelRecord(const std::string& levelName, int fallback) {
    return {S, Const::KEY_STAR + levelName, fallback};
}
StoredKey<int> StoredKeys::starCalsual() { return {S, Const::KEY_STAR_CALSUAL, 0}; }
StoredKey<int> StoredKeys::starMisson() { return {S, Const::KEY_STAR_MISSON, 0}; }
StoredKey<int> StoredKeys::starHostage() { return {S, Const::KEY_STAR_HOSTAGE, 0}; }
// An absent key gives the constant, not 0 as the counters around it do.
StoredKey<int> StoredKeys::unlockMisson() { return {S, Const::KEY_UNLOCK_MISSON, Const::UNLOCK_MISSON}; }
StoredKey<int> StoredKeys::bestSky() { return {S, Const::KEY_BEST_SKY, 0}; }
StoredKey<int> StoredKeys::money() { return {S, Const::KEY_MONEY, 0}; }
StoredKey<int> StoredKeys::headshotKills() { return {S, Const::KEY_HEADSHOT, 0}; }
StoredKey<int> StoredKeys::colliderKills() { return {S, Const::KEY_COLLIDERKILL, 0}; }
StoredKey<int> StoredKeys::bombKills() { return {S, Const::KEY_BOMBKILL, 0}; }
StoredKey<int> StoredKeys::bulletKills() { return {S, Const::KEY_BULLETKILL, 0}; }
StoredKey<int> StoredKeys::totalKills() { return {S, Const::KEY_TOTALKILL, 0}; }
StoredKey<int> StoredKeys::totalHostage() { return {S, Const::KEY_TOTAL_HOSTAGE, 0}; }
StoredKey<int> StoredKeys::hostagesOfType(EnumState::EnemyType type) {
    return {S, named("hostage", EnumState::name(type)), 0};
}
// The default is a starting stock: the first add() counts on from it, not from 0.
StoredKey<int> StoredKeys::grenades() { return {S, Const::KEY_GRENADE, Const::DEFAULT_GRENADE_NUMBER}; }
StoredKey<int> StoredKeys::rockets() { return {S, Const::KEY_ROCKET, Const::DEFAULT_ROCKET_NUMBER}; }
StoredKey<int> StoredKeys::player() { return {S, "Player", 0}; }
// Figure 3 is stored under "PlayerUnlock3". Absent reads as -1, which keeps it apart from a stored
// 0.
StoredKey<int> StoredKeys::playerUnlock(int figureId) { return {S, "PlayerUnlock" + std::to_string(figureId), -1}; }
StoredKey<int> StoredKeys::machineLevel(int machineId) { return {S, "MachineLevel" + std::to_string(machineId), 0}; }
// The default is the word "null", not an empty text, so a reader has to compare with that word.
StoredKey<std::string> StoredKeys::machineTimeTarget(int machineId) {
    return {S, "MachineTimeTarget" + std::to_string(machineId), "null"};
}
StoredKey<bool> StoredKeys::machineProgress(int machineId) {
    return {S, "MachineProgress" + std::to_string(machineId), false};
}
// 0 when nothing was stored; DialogOpenProduct writes -1 once the product's amount has been
// rolled.
StoredKey<int> StoredKeys::product(int machineId) { return {S, Const::PRODUCT_KEY + std::to_string(machineId), 0}; }
// Until a value is written, the answer is the caller's default, so callers must agree on it for
// the same worker.
StoredKey<bool> StoredKeys::workerLock(EnumState::WORKER_ID worker, bool lockedByDefault) {
    return {S, named("Lock", EnumState::name(worker)), lockedByDefault};
}
StoredKey<bool> StoredKeys::working(EnumState::WORKER_ID worker) {
    return {S, named("Working", EnumState::name(worker)), false};
}

// Text, not a number, although its default looks like one.
StoredKey<std::string> StoredKeys::currentLevel() { return {P, Const::KEY_CURRENTLEVEL, "0"}; }
StoredKey<int> StoredKeys::totalCalsual() { return {P, Const::KEY_TOTAL_CALSUAL, 0}; }
StoredKey<int> StoredKeys::totalMisson() { return {P, Const::KEY_TOTAL_MISSON, 0}; }
StoredKey<int> StoredKeys::totalCharactor() { return {P, Const::KEY_TOTAL_CHARACTOR, 0}; }
StoredKey<int> StoredKeys::calsualIndex() { return {P, Const::KEY_CalsualIndex, 0}; }
// An on/off value kept as an int; making it a bool would read it through getBool() instead of
// getInt().
StoredKey<int> StoredKeys::music() { return {P, "Music", 1}; }
StoredKey<int> StoredKeys::rated() { return {P, "Rated", 0}; }
StoredKey<int> StoredKeys::firstStartAds() { return {P, "friststartads", 0}; }
StoredKey<std::string> StoredKeys::sceneNext() { return {P, "sceneNext", "MainMenu"}; }

// Slow motion on the last kill.
StoredKey<int> StoredKeys::slowMotion() { return {P, "SlowMotion", 1}; }

}  // namespace game
