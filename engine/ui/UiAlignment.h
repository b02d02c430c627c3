#pragma once
#include <string_view>

#include "engine/core/Vec2.h"

namespace engine {

// Where something sits inside a rectangle: a text in its rect, the children of a layout
// in the layout's area. Names as template files write them ("UpperLeft", "MiddleCenter").
enum class UiAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

bool enumFromName(std::string_view name, UiAlignment& out);

// The alignment as fractions of the rectangle from its lower-left corner: UpperLeft is
// (0, 1), MiddleCenter (0.5, 0.5), LowerRight (1, 0).
Vec2 alignmentFraction(UiAlignment alignment);

}  // namespace engine
