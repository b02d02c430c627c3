#pragma once
#include "engine/core/Vec2.h"

namespace engine {

template <typename R>
class RecordBuilder;

// One control point of a path terrain as templates and level files give it.
struct PathTerrainPoint {
    // Point types as stored: 0 free, 1 locked, 2 auto, 3 auto-symmetrical (smooth),
    // 4 sharp, 5 circle corner (rounded to `radius`).
    static constexpr int kSharp = 4;
    // Direction overrides: which side of the terrain the segments starting here belong
    // to, for the edge art. 100 (none) lets the slope decide.
    static constexpr int kTop = 0, kLeft = 1, kRight = 2, kBottom = 3, kNoOverride = 100;
    static constexpr float kDefaultRadius = 0.5f;

    Vec2 position;  // the terrain's local units
    int type = kSharp;
    int direction = kNoOverride;
    float radius = kDefaultRadius;

    static void describe(RecordBuilder<PathTerrainPoint>& r);
};

}  // namespace engine
