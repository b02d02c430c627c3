/*
 * Counts nested groups and decides at the end of the outermost one whether the collected notices
 * run. The depth, failure flag and notices are static and shared by the nest, so one failed or
 * uncommitted group spoils the result for the whole of it.
 */
#include "game/results/ResultBookkeeping.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/store/Storage.h"

namespace game {

ResultBookkeeping::ResultBookkeeping() {
    if (depth_++ == 0) {
        failed_ = false;
        pending_.clear();
    }
    if (engine::Storage* store = engine::Storage::current(); store && store->isOpen()) group_.emplace(*store);
}

ResultBookkeeping::~ResultBookkeeping() {
    if (!done_) failed_ = true;  // the transaction below rolls the whole group back
    if (--depth_ > 0) return;
    // Moved to a local first: a notice that opens its own group starts again at depth 0 and clears
    // pending_, which would upset the loop.
    std::vector<std::function<void()>> notices = std::move(pending_);
    pending_.clear();
    const bool stored = !failed_;
    failed_ = false;
    if (!stored) {
        engine::Log::line("result bookkeeping was not stored; its notices were dropped");
        return;
    }
    // Last: a notice may start a result of its own.
    for (auto& notice : notices) notice();
}

void ResultBookkeeping::afterCommit(std::function<void()> notice) { pending_.push_back(std::move(notice)); }

bool ResultBookkeeping::commit() {
    if (done_) {
        engine::Log::line("result bookkeeping: commit() called twice");
        return false;
    }
    done_ = true;
    if (group_ && !group_->commit()) failed_ = true;
    return !failed_;
}

}  // namespace game
