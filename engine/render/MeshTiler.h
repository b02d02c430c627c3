#pragma once
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {

// Splits a triangle mesh along the lines of a grid so that every piece lies inside one
// cell, and gives each piece texture coordinates within that cell. SDL draws a texture
// once across a triangle (it never repeats it), so a texture tiled over a terrain is
// drawn as these pieces, each showing the part of the texture its cell covers.
//
// Cells are cellSize wide and high, with a corner at the origin of the mesh's space; u
// runs along x, v down from the top of the cell (picture rows count from the top).
class MeshTiler {
public:
    // No more pieces than this come out of one mesh: beyond it the mesh is a mistake.
    static constexpr size_t kMaxTriangles = 200000;

    struct Result {
        std::vector<Vec2> positions;  // three per triangle
        std::vector<Vec2> uvs;
        bool truncated = false;       // the piece limit was reached
    };

    // Triangles whose indices are out of range or whose points are not finite are skipped.
    static Result split(const std::vector<Vec2>& vertices, const std::vector<int>& triangles, Vec2 cellSize);
};

}  // namespace engine
