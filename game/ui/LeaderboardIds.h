#pragma once
#include <string>

namespace game {

// The game-services boards, one per mode. The scenes and dialog templates name them in
// their board fields; these are the values those fields must hold.
struct LeaderboardIds {
    static inline const std::string leaderboard_top_calsual_mode = "casual";
    static inline const std::string leaderboard_top_misson_mode = "mission";
    static inline const std::string leaderboard_top_sky_defend = "sky";
    static inline const std::string leaderboard_top_hostage_rescue = "hostage";
};

}  // namespace game
