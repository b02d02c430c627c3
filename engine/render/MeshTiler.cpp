/*
 * Cuts the triangles of a mesh into pieces that each lie in one grid cell, and works out texture
 * coordinates for their corners. For each usable triangle, split() finds the cells under its
 * bounding box, clips a fresh copy against the four sides of each cell, and fans what is left into
 * triangles. The result is built locally, so calls share no state.
 */
#include "engine/render/MeshTiler.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Compared with area2(), which is twice the area; it drops both flat input triangles and slivers
// left by clipping.
constexpr float kMinArea = 1e-9f;
constexpr int kMaxPolygon = 16;  // a triangle cut by four lines has at most 7 corners

struct Poly {
    Vec2 p[kMaxPolygon];
    int n = 0;
};

// Keeps the part of the polygon where sign * (coordinate - edge) >= 0.
void clip(const Poly& in, Poly& out, int axis, float edge, float sign) {
    // in and out must be different polygons, since out is emptied before in is read.
    out.n = 0;
    if (in.n == 0) return;
    auto side = [&](Vec2 v) { return sign * ((axis == 0 ? v.x : v.y) - edge); };
    for (int i = 0; i < in.n; ++i) {
        Vec2 a = in.p[i], b = in.p[(i + 1) % in.n];
        float da = side(a), db = side(b);
        if (da >= 0.f && out.n < kMaxPolygon) out.p[out.n++] = a;
        // The signs differ here, so da - db cannot be zero. With da = 1 and db = -3, t is 0.25, a
        // quarter of the way from a to b.
        if ((da >= 0.f) != (db >= 0.f) && out.n < kMaxPolygon) {
            float t = da / (da - db);
            Vec2 c = a + (b - a) * t;
            // The cut lands exactly on the grid line, whatever rounding did.
            if (axis == 0) c.x = edge;
            else c.y = edge;
            out.p[out.n++] = c;
        }
    }
}

float area2(Vec2 a, Vec2 b, Vec2 c) { return Vec2::cross(b - a, c - a); }

}  // namespace

MeshTiler::Result MeshTiler::split(const std::vector<Vec2>& vertices, const std::vector<int>& triangles,
                                   Vec2 cellSize) {
    Result r;
    // Written as negated comparisons so that NaN is refused too; the result is then empty.
    if (!(cellSize.x > 0.f) || !(cellSize.y > 0.f) || !cellSize.isFinite()) return r;
    const int nv = static_cast<int>(vertices.size());
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        int i0 = triangles[t], i1 = triangles[t + 1], i2 = triangles[t + 2];
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= nv || i1 >= nv || i2 >= nv) continue;
        Vec2 a = vertices[static_cast<size_t>(i0)], b = vertices[static_cast<size_t>(i1)],
             c = vertices[static_cast<size_t>(i2)];
        if (!a.isFinite() || !b.isFinite() || !c.isFinite()) continue;
        if (std::fabs(area2(a, b, c)) < kMinArea) continue;
        float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
        float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
        // cx1 and cy1 are exclusive: x from 0.5 to 2.25 with cells 1 wide gives 0 and 3, so
        // columns 0, 1 and 2.
        long cx0 = long(std::floor(minX / cellSize.x)), cx1 = long(std::ceil(maxX / cellSize.x));
        long cy0 = long(std::floor(minY / cellSize.y)), cy1 = long(std::ceil(maxY / cellSize.y));
        // Counts cells under the bounding box, not pieces, and stops before a huge loop starts.
        // Pieces of earlier triangles stay in the result.
        if (double(cx1 - cx0) * double(cy1 - cy0) > double(kMaxTriangles)) {
            r.truncated = true;
            return r;
        }
        for (long cy = cy0; cy < cy1; ++cy) {
            float y0 = float(cy) * cellSize.y, y1 = float(cy + 1) * cellSize.y;
            for (long cx = cx0; cx < cx1; ++cx) {
                float x0 = float(cx) * cellSize.x, x1 = float(cx + 1) * cellSize.x;
                Poly p0, p1;
                p0.p[0] = a;
                p0.p[1] = b;
                p0.p[2] = c;
                p0.n = 3;
                // The clips alternate between the two buffers, so after the fourth the polygon is
                // back in p0.
                clip(p0, p1, 0, x0, 1.f);
                clip(p1, p0, 0, x1, -1.f);
                clip(p0, p1, 1, y0, 1.f);
                clip(p1, p0, 1, y1, -1.f);
                if (p0.n < 3) continue;
                // A triangle cut by straight lines stays convex, so a fan from corner 0 covers it:
                // 5 corners give 3 triangles.
                for (int k = 1; k + 1 < p0.n; ++k) {
                    Vec2 q[3] = {p0.p[0], p0.p[k], p0.p[k + 1]};
                    if (std::fabs(area2(q[0], q[1], q[2])) < kMinArea) continue;
                    if (r.positions.size() / 3 >= kMaxTriangles) {
                        r.truncated = true;
                        return r;
                    }
                    for (Vec2 v : q) {
                        r.positions.push_back(v);
                        // The clamp absorbs rounding at cell edges. In a cell 2 high starting at y
                        // = 2, a corner at y = 3.5 gives w = 0.75 and a stored v of 0.25.
                        float u = std::clamp((v.x - x0) / cellSize.x, 0.f, 1.f);
                        float w = std::clamp((v.y - y0) / cellSize.y, 0.f, 1.f);
                        r.uvs.push_back({u, 1.f - w});
                    }
                }
            }
        }
    }
    return r;
}

}  // namespace engine
