#pragma once
#include <vector>

#include "Geometry.h"

namespace assetgen {

// Straight (not premultiplied) colour, each channel 0..1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
    bool operator==(const Rgba&) const = default;
};

struct ColorStop {
    double at = 0;  // 0..1 along the gradient
    Rgba color;
};

// What a shape is filled with: a flat colour, or a gradient laid out in the shape's own
// units (so it moves, turns and mirrors with the shape).
struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Rgba color;                   // Solid
    std::vector<ColorStop> stops; // gradients, sorted by `at`
    Vec2 from, to;                // Linear: colour at `from` is stops.front()
    Vec2 center;                  // Radial
    double radius = 1;

    static Paint solid(Rgba c) {
        Paint p;
        p.color = c;
        return p;
    }
    bool isSolid() const { return kind == Kind::Solid; }
    Rgba at(Vec2 local) const;
};

}  // namespace assetgen
