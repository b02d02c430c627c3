/*
 * Builds a textured ribbon of quads centred on the chosen segments of an outline. Neighbouring
 * edged segments are joined into runs, every point of a run gets one offset derived from the
 * normals on both sides, and each segment is then cut where the texture repeats. Because adjoining
 * segments use the same offset at their common point, the ribbon has no gap at corners. Too few
 * points or an unusable width give an empty mesh.
 */
#include "engine/platform/TerrainEdgeStrip.h"

#include <algorithm>
#include <cmath>

#include "engine/geometry/Polygon2D.h"

namespace engine {
namespace {

// A mitre never reaches further than this many half-widths, so a sharp corner cannot
// throw a spike across the level.
constexpr float kMiterLimit = 2.f;

// Holds segment indices rather than points, so the normals can be looked up by the same index. In
// a cyclic run the last segment also joins the first.
struct Run {
    std::vector<size_t> segments;  // consecutive, in outline order
    bool cyclic = false;           // the whole closed outline
};

}  // namespace

std::vector<Vec2> TerrainEdgeStrip::outerNormals(const std::vector<Vec2>& outline, bool closed) {
    const size_t n = outline.size();
    // Four points make four segments when closed and three when open.
    const size_t segments = n < 2 ? 0 : (closed ? n : n - 1);
    std::vector<Vec2> normals(segments);
    float upSum = 0.f;
    for (size_t s = 0; s < segments; ++s) {
        Vec2 d = (outline[(s + 1) % n] - outline[s]).normalized();
        normals[s] = {d.y, -d.x};  // right of the direction: outside for a CCW outline
        upSum += normals[s].y * Vec2::distance(outline[(s + 1) % n], outline[s]);
    }
    // A closed outline has an outside, which its winding decides. An open one has none, so the
    // side facing up over most of its length is taken: a line going right first gets (0, -1), the
    // sum is negative, and the normal turns to (0, 1).
    const bool flip = closed ? !Polygon2D::isCounterClockwise(outline) : upSum < 0.f;
    if (flip)
        for (Vec2& v : normals) v = -v;
    return normals;
}

// The limit is the cosine of 45 degrees, so slopes up to about that steep count as ground.
bool TerrainEdgeStrip::facesUp(Vec2 outerNormal) { return outerNormal.y >= 0.70710678f; }

TerrainEdgeStrip::Mesh TerrainEdgeStrip::build(const std::vector<Vec2>& outline, bool closed,
                                               const std::vector<bool>& edged, float width, float tileLength) {
    Mesh mesh;
    const size_t n = outline.size();
    if (n < 2 || !(width > 0.f) || !std::isfinite(width)) return mesh;
    const std::vector<Vec2> normals = outerNormals(outline, closed);
    const size_t segments = normals.size();
    // Segments past the end of `edged` count as bare, and so do zero-length ones, which have no
    // direction to offset from.
    auto isEdged = [&](size_t s) { return s < edged.size() && edged[s] && outline[s] != outline[(s + 1) % n]; };

    // Runs of neighbouring edged segments. On a closed outline start after a bare segment,
    // so no run is split at index 0.
    std::vector<Run> runs;
    size_t start = 0;
    bool all = true;
    for (size_t s = 0; s < segments; ++s) all = all && isEdged(s);
    if (closed && all) {
        Run r{{}, true};
        for (size_t s = 0; s < segments; ++s) r.segments.push_back(s);
        runs.push_back(std::move(r));
    } else {
        if (closed)
            for (size_t s = 0; s < segments; ++s)
                if (!isEdged(s)) {
                    // With segments 0, 1 and 3 of four edged, start becomes 3 and the single run
                    // is 3, 0, 1.
                    start = (s + 1) % segments;
                    break;
                }
        Run current;
        for (size_t k = 0; k < segments; ++k) {
            size_t s = (start + k) % segments;
            if (isEdged(s)) {
                current.segments.push_back(s);
            } else if (!current.segments.empty()) {
                runs.push_back(std::move(current));
                current = Run{};
            }
        }
        if (!current.segments.empty()) runs.push_back(std::move(current));
    }

    double total = 0.0;
    for (const Run& r : runs)
        for (size_t s : r.segments) total += Vec2::distance(outline[s], outline[(s + 1) % n]);
    const bool tiled = tileLength > 0.f && std::isfinite(tileLength);
    // A tile too short for the total length is stretched, which keeps total / tile within
    // kMaxPieces / 2 and so bounds the number of cuts.
    double tile = tiled ? std::max<double>(tileLength, total / double(kMaxPieces / 2)) : 0.0;
    const float half = width * 0.5f;

    for (const Run& run : runs) {
        const size_t k = run.segments.size();
        // Corner offsets: point i starts segment i of the run; point k ends the last one.
        std::vector<Vec2> points(k + 1), offsets(k + 1);
        for (size_t i = 0; i < k; ++i) points[i] = outline[run.segments[i]];
        points[k] = outline[(run.segments[k - 1] + 1) % n];
        for (size_t i = 0; i <= k; ++i) {
            const bool hasBefore = i > 0 || run.cyclic;
            const bool hasAfter = i < k || run.cyclic;
            // The index wraps for cyclic runs, where point 0 follows the last segment. In other
            // runs the wrapped normal is read but not used, because hasBefore or hasAfter is false
            // there.
            Vec2 before = normals[run.segments[i > 0 ? i - 1 : k - 1]];
            Vec2 after = normals[run.segments[i < k ? i : 0]];
            Vec2 dir;
            float scale = 1.f;
            if (hasBefore && hasAfter) {
                dir = (before + after).normalized();
                // Opposite normals cancel out at a hairpin, leaving no direction between them.
                if (dir.sqrLength() == 0.f) dir = after;
                // Dividing by the cosine of half the turn keeps the ribbon's width constant
                // through the corner: a right angle gives 1 / 0.707, about 1.41. The lower bound
                // on the cosine caps the scale at kMiterLimit.
                scale = 1.f / std::max(Vec2::dot(dir, after), 1.f / kMiterLimit);
            } else {
                dir = hasAfter ? after : before;
            }
            offsets[i] = dir * (half * scale);
        }

        // Distance runs on across the segments of a run, so the texture continues round corners,
        // and starts again at zero for the next run.
        double along = 0.0;
        for (size_t i = 0; i < k; ++i) {
            const Vec2 a = points[i], b = points[i + 1];
            const double len = Vec2::distance(a, b);
            // Pieces of this segment, cut where `along` passes a multiple of the tile.
            std::vector<double> cuts{0.0};
            if (tiled) {
                // With a tile of 2, a segment from 3 to 7 is crossed at 4 and 6, giving cuts at
                // 0.25 and 0.75. The small margin in the loop avoids a sliver where a boundary
                // falls on the segment's end.
                double next = (std::floor(along / tile) + 1.0) * tile;
                while (next < along + len - 1e-6) {
                    cuts.push_back((next - along) / len);
                    next += tile;
                }
            }
            cuts.push_back(1.0);
            for (size_t c = 0; c + 1 < cuts.size(); ++c) {
                const double f0 = cuts[c], f1 = cuts[c + 1];
                float u0 = 0.f, u1 = 1.f;
                if (tiled) {
                    const double d0 = along + f0 * len, d1 = along + f1 * len;
                    // The middle of the piece picks the cell, because its ends may lie right on a
                    // boundary where rounding could go either way. The piece from 6 to 7 with a
                    // tile of 2 has its middle in cell 3 and gets u from 0 to 0.5.
                    const double cell = std::floor((d0 + d1) * 0.5 / tile);
                    u0 = float(std::clamp(d0 / tile - cell, 0.0, 1.0));
                    u1 = float(std::clamp(d1 / tile - cell, 0.0, 1.0));
                }
                const Vec2 p0 = Vec2::lerp(a, b, float(f0)), p1 = Vec2::lerp(a, b, float(f1));
                const Vec2 o0 = Vec2::lerp(offsets[i], offsets[i + 1], float(f0));
                const Vec2 o1 = Vec2::lerp(offsets[i], offsets[i + 1], float(f1));
                const int base = int(mesh.vertices.size());
                // Quads do not share vertices, since u jumps from 1 back to 0 at a tile boundary.
                // The outer side gets v = 0 and the inner side v = 1.
                mesh.vertices.insert(mesh.vertices.end(), {p0 + o0, p1 + o1, p1 - o1, p0 - o0});
                mesh.uvs.insert(mesh.uvs.end(), {{u0, 0.f}, {u1, 0.f}, {u1, 1.f}, {u0, 1.f}});
                mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            }
            along += len;
        }
    }
    return mesh;
}

}  // namespace engine
