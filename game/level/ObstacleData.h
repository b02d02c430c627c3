#pragma once
#include <string>

#include "engine/core/Vec3.h"
#include "game/level/ActionData.h"

namespace game {

// A placed obstacle record of the same family; no file field holds one yet.
struct ObstacleData {
    std::string ObstacleID;
    engine::Vec3 Position{0, 0, 0};
    engine::Vec3 Angles{0, 0, 0};
    engine::Vec3 Scale{1, 1, 1};
    game::ActionData ActionData;
};

}  // namespace game
