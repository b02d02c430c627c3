#pragma once
#include "engine/core/Vec3.h"

namespace game {

// Touch feedback: spawns the effect templates "Touch1", "Touch2" and "TouchMagic" at a
// world position (each removes itself when its effect ends).
class TouchEffects {
public:
    static void Touch(engine::Vec3 pos);
    static void Touch2(engine::Vec3 pos);
    static void TouchMagic(engine::Vec3 pos);
};

}  // namespace game
