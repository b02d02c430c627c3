/*
 * Turns a handful of control points into a sampled outline and, when the path is closed, fills
 * that outline. Control flows from build(), which checks and repairs the points, to
 * sampleOutline(), which first shapes each corner by itself and then joins the corners with
 * straight or curved spans. A source list grows in step with the outline, so each segment can take
 * its direction from the control point that produced it. Triangulation and convex decomposition
 * both read the same finished outline, which also serves as the mesh's vertex list.
 */
#include "engine/geometry/PathTerrainOutline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/geometry/ConvexDecomposition.h"
#include "engine/geometry/EarClipping.h"
#include "engine/geometry/Polygon2D.h"

namespace engine {
namespace {

using PointType = PathTerrainOutline::PointType;
using ControlPoint = PathTerrainOutline::ControlPoint;

// Consecutive samples closer than this are one point (local units): two fillets that each
// take half of a short edge meet at its middle.
constexpr float kSampleWeld = 1e-4f;

// A value outside the enum counts as not smooth, and sampleOutline() then treats it as a plain
// corner.
bool isSmoothType(PointType t) {
    return t == PointType::Free || t == PointType::Locked || t == PointType::Auto ||
           t == PointType::AutoSymmetric;
}

// Hermite basis on [0, 1].
Vec2 hermite(Vec2 p0, Vec2 m0, Vec2 p1, Vec2 m1, float t) {
    // The weights give p0 at t = 0 and p1 at t = 1. At t = 0.5 they are 0.5, 0.125, 0.5 and
    // -0.125: the midpoint, pushed by an eighth of m0 - m1.
    const float t2 = t * t, t3 = t2 * t;
    return p0 * (2.f * t3 - 3.f * t2 + 1.f) + m0 * (t3 - 2.f * t2 + t) + p1 * (-2.f * t3 + 3.f * t2) +
           m1 * (t3 - t2);
}

// One per control point; points must hold at least one entry, since spans start at its back() and
// end at its front().
struct Corner {
    std::vector<Vec2> points;  // where the path passes this control point (an arc or one point)
    bool smooth = false;
    Vec2 tangent;              // unit direction of travel at a smooth point
};

}  // namespace

PathTerrainOutline::PointType PathTerrainOutline::pointTypeFromInt(int value) {
    // The range test relies on the enum's values running without gaps from Free to CircleCorner.
    if (value >= int(PointType::Free) && value <= int(PointType::CircleCorner)) return PointType(value);
    Log::line("PathTerrainOutline: unknown point type " + std::to_string(value) + ", read as sharp");
    return PointType::Sharp;
}

// Two passes, because a span needs the finished corners at both its ends, and on a closed path the
// last span ends at corner 0.
std::vector<Vec2> PathTerrainOutline::sampleOutline(const std::vector<ControlPoint>& points,
                                                    const Settings& settings, std::vector<int>* sourcePoint) {
    const int n = int(points.size());
    const bool closed = settings.closed;
    auto prevOf = [&](int i) { return closed ? (i + n - 1) % n : std::max(i - 1, 0); };
    auto nextOf = [&](int i) { return closed ? (i + 1) % n : std::min(i + 1, n - 1); };
    auto pos = [&](int i) { return points[size_t(i)].position; };
    const int arcPer90 = std::max(1, settings.arcSegmentsPer90);
    const int curvePieces = std::max(1, settings.curveSegments);

    std::vector<Corner> corners(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const ControlPoint& cp = points[size_t(i)];
        Corner& corner = corners[size_t(i)];
        const bool end = !closed && (i == 0 || i == n - 1);  // an open path's ends are plain points
        corner.points = {cp.position};
        if (end) continue;
        const Vec2 toPrev = pos(prevOf(i)) - cp.position, toNext = pos(nextOf(i)) - cp.position;
        if (isSmoothType(cp.type)) {
            corner.smooth = true;
            corner.tangent = (pos(nextOf(i)) - pos(prevOf(i))).normalized();
            continue;
        }
        // Written as !(radius > 0) so that a NaN radius also leaves the corner sharp when this is
        // called without build()'s repairs.
        if (cp.type != PointType::CircleCorner || !(cp.radius > 0.f)) continue;

        // Fillet: an arc tangent to both edges. Each edge lends at most half its length, so
        // the neighbour's rounding never overlaps this one; a radius too large shrinks.
        const float lenPrev = toPrev.length(), lenNext = toNext.length();
        // A neighbour at the same position gives no edge direction, and the divisions below would
        // be by zero.
        if (lenPrev <= 0.f || lenNext <= 0.f) continue;
        const Vec2 d1 = toPrev / lenPrev, d2 = toNext / lenNext;
        const float angle = std::acos(std::clamp(Vec2::dot(d1, d2), -1.f, 1.f));  // inner angle
        // At angle 0 the tangent and sine used below are zero divisors; near pi, d1 and d2 cancel
        // and leave no bisector to put the centre on.
        if (angle < 1e-3f || angle > std::numbers::pi_v<float> - 1e-3f) continue;  // spike or straight
        const float half = angle * 0.5f;
        // Right angle, edges of 10, radius 2: along = 2 and the centre lies 2.83 down the
        // bisector. With radius 8, along is cut to 5, and the radius must be recomputed to 5 or
        // the arc would miss its tangent points.
        float along = cp.radius / std::tan(half);
        along = std::min(along, 0.5f * std::min(lenPrev, lenNext));
        const float radius = along * std::tan(half);
        const Vec2 center = cp.position + (d1 + d2).normalized() * (radius / std::sin(half));
        const Vec2 from = cp.position + d1 * along, to = cp.position + d2 * along;
        const float turn = std::numbers::pi_v<float> - angle;  // how far the path turns here
        const float sense = Vec2::cross(-d1, d2) >= 0.f ? 1.f : -1.f;  // left turn: CCW arc
        // Rounded up, so no piece turns further than asked: a 60 degree turn at 4 per quarter
        // gives 2.67, so 3 pieces.
        const int pieces = std::max(1, int(std::ceil(turn / (std::numbers::pi_v<float> * 0.5f) * float(arcPer90))));
        const float start = std::atan2(from.y - center.y, from.x - center.x);
        corner.points.clear();
        corner.points.push_back(from);
        for (int k = 1; k < pieces; ++k) {
            const float a = start + sense * turn * float(k) / float(pieces);
            corner.points.push_back(center + Vec2{std::cos(a), std::sin(a)} * radius);
        }
        // Both arc ends are pushed as computed on the edges, not through cos and sin, so the
        // straight spans keep their direction.
        corner.points.push_back(to);
    }

    std::vector<Vec2> out;
    std::vector<int> source;
    // Keeps out and source the same length. A welded sample vanishes together with its index, so
    // the earlier control point keeps the spot.
    auto emit = [&](Vec2 p, int from) {
        if (!out.empty() && Vec2::distance(out.back(), p) < kSampleWeld) return;
        out.push_back(p);
        source.push_back(from);
    };
    for (int i = 0; i < n; ++i) {
        const Corner& corner = corners[size_t(i)];
        for (Vec2 p : corner.points) emit(p, i);
        if (!closed && i == n - 1) break;
        const int j = nextOf(i);
        const Corner& after = corners[size_t(j)];
        if (!corner.smooth && !after.smooth) continue;  // a straight span: its ends suffice
        // A curved span: Hermite with tangents as long as the span; a non-smooth end
        // points along the chord, so the curve leaves a corner straight.
        const Vec2 p0 = corner.points.back(), p1 = after.points.front();
        const float chord = Vec2::distance(p0, p1);
        const Vec2 straight = (p1 - p0).normalized();
        const Vec2 m0 = (corner.smooth ? corner.tangent : straight) * chord;
        const Vec2 m1 = (after.smooth ? after.tangent : straight) * chord;
        // The corners emit the span's ends, so k skips 0 and curvePieces: 8 pieces need 7 samples
        // here. They belong to i, the point that starts the span.
        for (int k = 1; k < curvePieces; ++k) emit(hermite(p0, m0, p1, m1, float(k) / float(curvePieces)), i);
    }
    // The closing pair is welded from the back, so the outline still starts at the first control
    // point.
    while (closed && out.size() > 1 && Vec2::distance(out.back(), out.front()) < kSampleWeld) {
        out.pop_back();
        source.pop_back();
    }
    if (sourcePoint) *sourcePoint = std::move(source);
    return out;
}

PathTerrainOutline::Result PathTerrainOutline::build(const std::vector<ControlPoint>& points) {
    return build(points, Settings{});
}

PathTerrainOutline::Result PathTerrainOutline::build(const std::vector<ControlPoint>& points,
                                                     const Settings& settings) {
    Result result;
    auto fail = [&](std::string why) {
        Log::line("PathTerrainOutline: " + why);
        result.error = std::move(why);
        return result;
    };
    const size_t needed = settings.closed ? 3 : 2;
    if (points.size() < needed)
        return fail("a " + std::string(settings.closed ? "closed" : "open") + " path needs " +
                    std::to_string(needed) + " points, got " + std::to_string(points.size()));
    std::vector<ControlPoint> clean = points;
    for (size_t i = 0; i < clean.size(); ++i) {
        if (!clean[i].position.isFinite()) return fail("point " + std::to_string(i) + " is not finite");
        if (!std::isfinite(clean[i].radius) || clean[i].radius < 0.f) {
            Log::line("PathTerrainOutline: point " + std::to_string(i) + " has a bad radius, read as 0");
            clean[i].radius = 0.f;
        }
    }

    std::vector<int> source;
    result.outline = sampleOutline(clean, settings, &source);
    // A closed outline of 4 points has 4 segments, an open one 3. The subtraction cannot wrap,
    // because the first sample is always kept.
    const size_t segments = settings.closed ? result.outline.size() : result.outline.size() - 1;
    for (size_t s = 0; s < segments; ++s) result.segmentDirection.push_back(clean[size_t(source[s])].direction);

    if (!settings.closed) {
        result.edgeChain = result.outline;
        return result;
    }
    EarClipping::Result tri = EarClipping::triangulate(result.outline);
    if (!tri.ok()) {
        std::vector<Vec2> outline = std::move(result.outline);
        // Clears the segment directions but keeps the sampled outline, which is returned along
        // with the error.
        result = Result{};
        result.outline = std::move(outline);
        return fail("outline cannot be filled: " + tri.error);
    }
    result.mesh.vertices = result.outline;
    result.mesh.uvs.reserve(result.outline.size());
    for (Vec2 p : result.outline) result.mesh.uvs.push_back(p * settings.textureScale);
    for (const auto& t : tri.triangles) result.mesh.indices.insert(result.mesh.indices.end(), t.begin(), t.end());

    ConvexDecomposition::Result convex = ConvexDecomposition::decompose(result.outline);
    if (convex.ok()) {
        result.colliders = std::move(convex.pieces);
    } else {
        // The mesh still shows; the shape just has no collider, and the log says why.
        Log::line("PathTerrainOutline: no collider: " + convex.error);
    }
    if (settings.edgeCollider) result.edgeChain = result.outline;
    return result;
}

}  // namespace engine
