#pragma once

namespace game {

// The kills of one level by cause, as the level manager counts them.
struct KillCounts {
    int headshot = 0;
    int collider = 0;  // crushed or knocked to death
    int bomb = 0;
    int bullet = 0;
};

}  // namespace game
