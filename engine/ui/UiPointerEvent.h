#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"

namespace engine {

// One pointer notice as the UI delivers it, during FramePhase::UiEvents.
struct UiPointerEvent {
    Vec2 screenPosition{};      // frame pixels, origin top-left, y down
    Vec2 worldPosition{};       // the same point in world units, in the camera's view plane
    ObjectHandle pressed{};     // the object that took the press (the receiver of down / up / click)
    ObjectHandle hit{};         // the topmost raycast target under the pointer now (may be empty)
};

}  // namespace engine
