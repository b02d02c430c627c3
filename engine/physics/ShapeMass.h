#pragma once
#include "engine/core/Vec2.h"

namespace engine {

struct BuiltShapes;

// Area, centroid and polar moment of a collider's shapes at unit density, in its body's
// space, worked out in double. The world sets each body's mass from these itself: Box2D's
// own sums subtract a large moment from a large moment, and for a small shape far from the
// body's origin the difference can round to zero or below, which its assertions turn into
// an abort.
struct ShapeMass {
    double area = 0.0;            // units²; 0 for edges
    double cx = 0.0, cy = 0.0;    // centroid
    double inertia = 0.0;         // about the centroid, at unit density

    bool empty() const { return !(area > 0.0); }

    static ShapeMass of(const BuiltShapes& shapes);
    // The two parts as one (parallel-axis sum about the common centroid).
    static ShapeMass combine(const ShapeMass& a, const ShapeMass& b);
};

}  // namespace engine
