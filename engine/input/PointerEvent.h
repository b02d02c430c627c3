#pragma once
#include "engine/core/Vec2.h"

namespace engine {

// A raw event of the pointer (the mouse, or a scripted finger) in frame pixels.
struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Move;
    Vec2 position{};
};

}  // namespace engine
