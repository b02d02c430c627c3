#pragma once
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/geometry/Polygon2D.h"
#include "engine/geometry/ShapeValidator.h"

namespace engine {

// Splits a simple polygon (either winding) into convex pieces that Box2D takes as they are:
// each passes ShapeValidator (3..8 vertices, CCW, convex, area and spacing limits).
//
// Method (Hertel-Mehlhorn): weld near-duplicate points, ear-clip into triangles, then remove
// diagonals, longest first, wherever the two pieces beside one form a convex polygon of at
// most maxVertices corners. The result has at most four times the minimum number of
// convex pieces, and no piece ever needs splitting afterwards. Points on straight runs are
// dropped from the pieces (Box2D's hull would drop them anyway).
class ConvexDecomposition {
public:
    struct Options {
        int maxVertices = ShapeValidator::kMaxVertices;
        float minArea = ShapeValidator::kMinArea;  // smaller pieces are dropped, square units
        // Input points closer than this are merged first: twice Box2D's weld distance, so no
        // piece can end up with two vertices Box2D would weld.
        float weldDistance = 2.f * ShapeValidator::kMinVertexDistance;
    };

    struct Result {
        std::vector<std::vector<Vec2>> pieces;  // CCW convex polygons
        // The outline's area no piece covers (square units): slivers too thin or small for
        // Box2D, and what welding near-duplicate points shaved off.
        double droppedArea = 0.0;
        std::string error;                      // empty on success
        bool ok() const { return error.empty(); }
    };

    static Result decompose(const std::vector<Vec2>& outline);
    static Result decompose(const std::vector<Vec2>& outline, const Options& options);

    // Makes a convex polygon (either winding, any number of points) fit for Box2D, or
    // returns no piece: straight-run points and corners closer than Box2D's weld distance
    // go (the one costing the least area of each close pair), the winding becomes CCW, and
    // more than maxVertices corners are split into several pieces. What comes out passes
    // ShapeValidator with the given limits; *lostArea (when given) gets the area not
    // covered by the pieces (square units).
    static std::vector<std::vector<Vec2>> fitConvex(const std::vector<Vec2>& convex,
                                                    const ShapeValidator::Limits& limits,
                                                    double* lostArea = nullptr);
};

}  // namespace engine
