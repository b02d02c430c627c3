/*
 * A file-wide flag lets only the first start of a run set the default board and sign in.
 */
#include "game/ui/LeaderboardStartup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/LocalLeaderboard.h"

namespace game {
namespace {
bool startedThisRun = false;
}

void LeaderboardStartup::onStart() {
    if (!startedThisRun) {
        startedThisRun = true;
        engine::LocalLeaderboard& boards = engine::LocalLeaderboard::instance();
        boards.setDefaultBoard(defaultBoard);
        boards.signIn();  // logs whether it worked; play goes on either way
    }
    // Outside the check, so a repeat start, which skips the sign-in, still removes its object.
    runtime().destroy(gameObject());
}

bool LeaderboardStartup::ranThisRun() { return startedThisRun; }
void LeaderboardStartup::resetRun() { startedThisRun = false; }

}  // namespace game
