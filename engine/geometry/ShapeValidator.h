#pragma once
#include <string>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {

// The guard in front of Box2D. Debian's Box2D keeps its assertions live, so a polygon it
// cannot take aborts the whole process; physics runs every polygon through check() first
// and refuses (with a log line) whatever fails.
//
// What Box2D 2.4's b2PolygonShape::Set needs: 3..b2_maxPolygonVertices (8) points; after it
// welds points closer than 0.5 * b2_linearSlop (0.0025 m) at least 3 must remain and its
// hull must keep 3; the hull's area must exceed FLT_EPSILON. We ask for more than that, so
// the shape Box2D builds is the shape we gave: finite, convex, counter-clockwise, no two
// points closer than the weld distance, and an area well above the epsilon.
class ShapeValidator {
public:
    static constexpr int kMaxVertices = 8;                 // b2_maxPolygonVertices
    static constexpr float kMinVertexDistance = 0.0025f;   // 0.5 * b2_linearSlop, metres
    static constexpr float kMinArea = 1e-4f;               // m^2; a 1 cm square
    // The floor under Limits::minArea: far above Box2D's FLT_EPSILON, whatever a caller asks.
    static constexpr float kAbsoluteMinArea = 1e-6f;

    struct Limits {
        // Clamped to 3..kMaxVertices, and the distance and area never below kMinVertexDistance
        // and kAbsoluteMinArea: no caller can let through what Box2D would not take.
        int maxVertices = kMaxVertices;
        float minVertexDistance = kMinVertexDistance;
        float minArea = kMinArea;
    };

    struct Result {
        std::string reason;  // empty when the shape is fit for Box2D
        bool ok() const { return reason.empty(); }
        explicit operator bool() const { return ok(); }
    };

    // Checks in this order, reporting the first failure: vertex count, finite values,
    // near-duplicate vertices, collinear (no area), winding, minimum area, convexity.
    static Result check(const std::vector<Vec2>& pts);
    static Result check(const std::vector<Vec2>& pts, const Limits& limits);
};

}  // namespace engine
