#pragma once
#include "engine/core/Vec3.h"

namespace game {

// The looping movement of a placed object, as a level file stores it.
struct ActionData {
    int ActionType = 0;            // 0 NONE, 1 MOVE, 2 ROTATE, 3 SCALE
    engine::Vec3 EndValue{0, 0, 0};
    float ActionTime = 1.f;        // seconds for one pass
    float ActionDelay = 0.f;       // seconds before the first pass
    int loop = 1;                  // passes; -1 forever
    int loopType = 1;              // 0 restart, 1 yoyo, 2 incremental
    int ease = 1;                  // the tween engine's ease number
};

}  // namespace game
