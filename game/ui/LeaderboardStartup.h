#pragma once
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "game/ui/LeaderboardIds.h"

namespace game {

// A scene object that readies the leaderboards once per run: it sets the default board,
// signs the player in (the outcome is only logged) and removes its object. A scene
// loaded again later brings a new one, which only removes itself.
class LeaderboardStartup : public engine::Component {
public:
    std::string defaultBoard = LeaderboardIds::leaderboard_top_calsual_mode;

    void onStart() override;

    // Whether this run has signed in already (tests start runs afresh).
    static bool ranThisRun();
    static void resetRun();

    static void describe(engine::TypeBuilder<LeaderboardStartup>& t) {
        t.field("defaultBoard", &LeaderboardStartup::defaultBoard);
    }
};

}  // namespace game
