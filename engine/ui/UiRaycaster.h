#pragma once
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {

class Runtime;
class UiGraphic;

// Finds the UI graphics under a world point: raycast targets that are live, belong to a
// canvas that takes presses, are not shut off by a canvas group (blocksRaycasts) and
// whose rect holds the point (turned and scaled rects included). Order is drawing order:
// the topmost is the one drawn last (sorting layer, sorting order, then tree order).
class UiRaycaster {
public:
    static std::vector<UiGraphic*> raycastAll(Runtime& runtime, Vec2 world);
    static UiGraphic* raycast(Runtime& runtime, Vec2 world);
    // True when a draws after b (so a is on top).
    static bool drawsAfter(const UiGraphic& a, const UiGraphic& b);
};

}  // namespace engine
