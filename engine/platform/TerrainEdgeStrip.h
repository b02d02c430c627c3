#pragma once
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {

// The band of edge art along a terrain's outline (grass on top of the earth): a strip of
// quads `width` units wide, centred on the chosen segments of the outline, with the
// picture's top row on the outer side. SDL draws a texture once per triangle, so the strip
// is cut wherever the distance along it passes a multiple of tileLength; each piece shows
// its stretch of the picture, and the picture repeats along the outline without
// stretching. Neighbouring chosen segments share mitred corners, so a run has no gaps.
class TerrainEdgeStrip {
public:
    // No strip has more pieces than this; a shorter tile is lengthened to keep within it.
    static constexpr size_t kMaxPieces = 4096;

    struct Mesh {
        std::vector<Vec2> vertices;  // local units, four per piece
        std::vector<Vec2> uvs;       // u along the outline (0..1 per tile), v 0 outside, 1 inside
        std::vector<int> indices;    // two triangles per piece
    };

    // edged[s] says whether segment s (outline[s] to outline[s + 1], wrapping when closed)
    // carries the band. The outer side of a closed outline is its outside (either winding);
    // for an open one it is the side that faces up on the whole. tileLength 0 or less: one
    // piece per segment, the picture stretched along each.
    static Mesh build(const std::vector<Vec2>& outline, bool closed, const std::vector<bool>& edged, float width,
                      float tileLength);

    // The unit normal of each segment pointing to the outer side (as build uses it).
    static std::vector<Vec2> outerNormals(const std::vector<Vec2>& outline, bool closed);

    // True when an outer normal points up within 45 degrees: a segment one walks on.
    static bool facesUp(Vec2 outerNormal);
};

}  // namespace engine
