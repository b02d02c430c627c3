#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/store/StoreTransaction.h"

namespace game {

// One result's stored changes (money, lifetime kills, hostage counters, best scores) as
// one store transaction, and the notices that tell the rest of the game about them (bus
// events, leaderboard reports), sent only once the changes are stored.
//
//   ResultBookkeeping group;
//   StoredKeys::money().add(35);
//   group.afterCommit([] { EventManager::TriggerEvent("UpdateMoneyUI"); });
//   group.commit();
//
// Groups nest: an inner group joins the outermost one, and its notices wait for it; the
// notices run when the outermost group ends, after its commit, and are dropped (with one
// log line) when any part of it was not stored. Without an open store the writes go to
// the defaults as everywhere else and the notices still run. Main thread only.
class ResultBookkeeping {
public:
    ResultBookkeeping();
    ~ResultBookkeeping();
    ResultBookkeeping(const ResultBookkeeping&) = delete;
    ResultBookkeeping& operator=(const ResultBookkeeping&) = delete;

    void afterCommit(std::function<void()> notice);
    // True when everything so far is (or, for an inner group, can still be) stored.
    bool commit();

private:
    std::optional<engine::StoreTransaction> group_;
    bool done_ = false;

    static inline int depth_ = 0;
    static inline bool failed_ = false;
    static inline std::vector<std::function<void()>> pending_;
};

}  // namespace game
