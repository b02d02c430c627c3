/*
 * Keeps a sign-in flag, the best score per board and a record of reports in one process-wide
 * object, in memory. A score counts only after signIn has succeeded.
 */
#include "engine/platform/LocalLeaderboard.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

LocalLeaderboard& LocalLeaderboard::instance() {
    static LocalLeaderboard board;
    return board;
}

bool LocalLeaderboard::signIn() {
    signedIn_ = signInAllowed_;
    Log::line(signedIn_ ? "leaderboard: signed in" : "leaderboard: sign-in refused");
    return signedIn_;
}

bool LocalLeaderboard::reportScore(const std::string& board, int score) {
    bool accepted = signedIn_ && !board.empty();
    reports_.push_back({board, score, accepted});
    if (!accepted) {
        Log::line("leaderboard: score " + std::to_string(score) + " for " + board + " dropped (not signed in)");
        return false;
    }
    // A board's first score is stored as it is, even a negative one; later ones can only raise it,
    // so 50 then 30 stays 50.
    auto it = best_.find(board);
    if (it == best_.end()) best_.emplace(board, score);
    else it->second = std::max(it->second, score);
    return true;
}

std::optional<int> LocalLeaderboard::best(const std::string& board) const {
    auto it = best_.find(board);
    if (it == best_.end()) return std::nullopt;
    return it->second;
}

void LocalLeaderboard::showBoard(const std::string& board) { shown_ = board; }
void LocalLeaderboard::showAllBoards() { shown_ = std::string(); }

// Assigning a fresh object also forgets the default board and allows sign-in again.
void LocalLeaderboard::reset() { *this = LocalLeaderboard(); }

}  // namespace engine
