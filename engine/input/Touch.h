#pragma once
#include "engine/core/Vec2.h"
#include "engine/input/TouchPhase.h"

namespace engine {

// One finger during one frame. Positions are frame pixels, origin at the top-left corner,
// y down, as the camera's screen conversions take them.
struct Touch {
    int fingerId = 0;
    Vec2 position{};
    Vec2 deltaPosition{};  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
