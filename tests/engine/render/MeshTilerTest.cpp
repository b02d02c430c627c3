/*
 * Checks the splitting of a triangle mesh along a grid of cells, where each resulting triangle
 * gets texture coordinates measured inside its own cell. The first test compares total area, cell
 * limits and coordinates for several shapes, and the second feeds in unusable triangles, a zero
 * cell size and a grid too large to finish.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/MeshTiler.h"

using namespace engine;

namespace {

// Adds up half the absolute cross product of two edges for each three points, so winding does not
// matter: (0,0), (1,0), (0,1) gives 0.5. Writing i + 2 < size keeps an empty list from wrapping
// below zero.
float area(const std::vector<Vec2>& p) {
    float a = 0.f;
    for (size_t i = 0; i + 2 < p.size(); i += 3) a += std::fabs(Vec2::cross(p[i + 1] - p[i], p[i + 2] - p[i])) * 0.5f;
    return a;
}

TEST(MeshTilerTest, PiecesCoverTheMeshAndEachLiesInOneCell) {
    struct Case {
        const char* name;
        std::vector<Vec2> vertices;
        std::vector<int> triangles;
        Vec2 cell;
    } cases[] = {
        {"triangle across many cells", {{-1.3f, -0.7f}, {2.9f, 0.1f}, {0.4f, 3.3f}}, {0, 1, 2}, {0.64f, 0.32f}},
        {"square on the grid lines", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {0, 1, 2, 0, 2, 3}, {1.f, 1.f}},
        {"inside one cell", {{0.1f, 0.1f}, {0.5f, 0.1f}, {0.3f, 0.4f}}, {0, 1, 2}, {1.f, 1.f}},
        {"negative coordinates", {{-5.2f, -8.9f}, {5.2f, -8.9f}, {0.f, -5.9f}}, {0, 1, 2}, {0.32f, 0.32f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = MeshTiler::split(c.vertices, c.triangles, c.cell);
        ASSERT_FALSE(r.truncated);
        ASSERT_EQ(r.positions.size(), r.uvs.size());
        ASSERT_EQ(r.positions.size() % 3, 0u);
        std::vector<Vec2> whole;
        for (int i : c.triangles) whole.push_back(c.vertices[static_cast<size_t>(i)]);
        // Containment alone would not notice a lost or doubled piece, but either would change the
        // total area.
        EXPECT_NEAR(area(r.positions), area(whole), 1e-3f);
        for (size_t t = 0; t < r.positions.size(); t += 3) {
            // The centre picks the cell because corners often lie on a grid line. With cells of 1,
            // a corner at x = 1 would floor to the neighbour, while a centre at 0.67 stays in cell
            // 0.
            Vec2 centre = (r.positions[t] + r.positions[t + 1] + r.positions[t + 2]) / 3.f;
            float cx = std::floor(centre.x / c.cell.x) * c.cell.x, cy = std::floor(centre.y / c.cell.y) * c.cell.y;
            for (size_t k = t; k < t + 3; ++k) {
                Vec2 p = r.positions[k];
                EXPECT_GE(p.x, cx - 1e-4f);
                EXPECT_LE(p.x, cx + c.cell.x + 1e-4f);
                EXPECT_GE(p.y, cy - 1e-4f);
                EXPECT_LE(p.y, cy + c.cell.y + 1e-4f);
                // u along x from the cell's left, v down from its top.
                EXPECT_NEAR(r.uvs[k].x, (p.x - cx) / c.cell.x, 1e-3f);
                EXPECT_NEAR(r.uvs[k].y, 1.f - (p.y - cy) / c.cell.y, 1e-3f);
            }
        }
    }
}

TEST(MeshTilerTest, BadTrianglesAreSkippedAndHugeGridsStop) {
    std::vector<Vec2> v{{0, 0}, {1, 0}, {0, 1}, {NAN, 0}};
    // In order: a good triangle, an index past the end, a vertex that is not a number, a repeated
    // corner without area, and a negative index. Just the first survives, and as it fits in one
    // cell it stays three points.
    auto r = MeshTiler::split(v, {0, 1, 2, 0, 1, 9, 0, 1, 3, 0, 0, 1, -1, 0, 1}, {1.f, 1.f});
    EXPECT_EQ(r.positions.size(), 3u);
    EXPECT_TRUE(MeshTiler::split(v, {0, 1, 2}, {0.f, 1.f}).positions.empty());
    // The sides are 1e5 / 0.01 = 1e7 cells long, far too many to cut, so split must give up and
    // say so through truncated.
    auto huge = MeshTiler::split({{0, 0}, {1e5f, 0}, {0, 1e5f}}, {0, 1, 2}, {0.01f, 0.01f});
    EXPECT_TRUE(huge.truncated);
}

}  // namespace
