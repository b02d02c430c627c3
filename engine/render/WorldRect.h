#pragma once
#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/Vec2.h"

namespace engine {

// An axis-aligned rectangle in world units (y up): renderer bounds and camera views.
struct WorldRect {
    Vec2 min{};
    Vec2 max{};

    static WorldRect around(Vec2 p) { return {p, p}; }
    static WorldRect centered(Vec2 center, Vec2 size) { return {center - size * 0.5f, center + size * 0.5f}; }
    // The bounds of a rectangle of an object's space under the object's world matrix.
    static WorldRect transformed(const Affine2& world, const WorldRect& local) {
        WorldRect r = around(world.apply(local.min));
        r.include(world.apply(local.max));
        r.include(world.apply({local.min.x, local.max.y}));
        r.include(world.apply({local.max.x, local.min.y}));
        return r;
    }

    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }

    // Touching edges count as meeting: a sprite exactly at the view's border is visible.
    bool intersects(const WorldRect& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    void include(Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    WorldRect expanded(float margin) const { return {min - Vec2{margin, margin}, max + Vec2{margin, margin}}; }
};

// The same as WorldRect::transformed, under the name renderers and UI code call.
inline WorldRect transformRect(const Affine2& world, const WorldRect& local) {
    return WorldRect::transformed(world, local);
}

}  // namespace engine
