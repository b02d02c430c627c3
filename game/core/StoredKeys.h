#pragma once
#include <string>

#include "game/core/EnumState.h"
#include "game/core/StoredKey.h"

namespace game {

// Every value the game stores, with its store, type and default.
struct StoredKeys {
    // "lv" + level name: -1 (or the given default) locked, 0 open, 1-3 best stars.
    static StoredKey<int> levelRecord(const std::string& levelName, int fallback);
    static StoredKey<int> starCalsual();
    static StoredKey<int> starMisson();
    static StoredKey<int> starHostage();
    static StoredKey<int> unlockMisson();
    static StoredKey<int> bestSky();
    static StoredKey<int> money();
    static StoredKey<int> headshotKills();
    static StoredKey<int> colliderKills();
    static StoredKey<int> bombKills();
    static StoredKey<int> bulletKills();
    static StoredKey<int> totalKills();
    static StoredKey<int> totalHostage();
    // "hostage" + the member name ("hostageHOSTAGE_MEN"), never the number.
    static StoredKey<int> hostagesOfType(EnumState::EnemyType type);
    static StoredKey<int> grenades();
    static StoredKey<int> rockets();
    static StoredKey<int> player();
    static StoredKey<int> playerUnlock(int figureId);
    static StoredKey<int> machineLevel(int machineId);
    static StoredKey<std::string> machineTimeTarget(int machineId);
    static StoredKey<bool> machineProgress(int machineId);
    static StoredKey<int> product(int machineId);
    static StoredKey<bool> workerLock(EnumState::WORKER_ID worker, bool lockedByDefault);
    static StoredKey<bool> working(EnumState::WORKER_ID worker);

    // Preferences.
    static StoredKey<std::string> currentLevel();
    static StoredKey<int> totalCalsual();
    static StoredKey<int> totalMisson();
    static StoredKey<int> totalCharactor();
    static StoredKey<int> calsualIndex();
    static StoredKey<int> music();
    static StoredKey<int> rated();
    static StoredKey<int> firstStartAds();
    static StoredKey<std::string> sceneNext();

    // Slow motion on the last kill (settings dialog): preference "SlowMotion", 1 on, 0 off.
    static StoredKey<int> slowMotion();
};

}  // namespace game
