#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {

// Triangulates a simple polygon (no holes) by ear clipping. Either winding is accepted;
// every triangle comes out counter-clockwise (y up) as indices into the input.
//
// A polygon of n points without repeated consecutive points gives n - 2 triangles of
// non-zero area, collinear points included: a point on a straight run is never clipped as
// an ear (its triangle would be flat) but ends up as a corner of the triangles beside it.
// Consecutive repeats (and a last point equal to the first) are skipped, so their indices
// appear in no triangle.
class EarClipping {
public:
    using Triangle = std::array<int, 3>;

    struct Result {
        std::vector<Triangle> triangles;
        std::string error;  // empty on success; says why the outline was refused
        bool ok() const { return error.empty(); }
    };

    static Result triangulate(const std::vector<Vec2>& pts);
};

}  // namespace engine
