#include "engine/geometry/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/geometry/EarClipping.h"

namespace engine {
namespace {

// Points closer to the line through their neighbours than this are straight-run points and
// are dropped from the input (units; far below anything a player could see).
constexpr float kCollinearTolerance = 1e-4f;

constexpr double kFlatSine = 1e-6;  // same tolerance as Polygon2D::isConvex

// Turn at c of p -> c -> q, as the sine of the angle (positive = left). Zero-length
// edges read as straight.
double turnSine(Vec2 p, Vec2 c, Vec2 q) {
    const double scale = double(Vec2::distance(p, c)) * double(Vec2::distance(c, q));
    return scale > 0.0 ? Polygon2D::orient(p, c, q) / scale : 0.0;
}

// Drops points where a convex CCW polygon runs straight (or, through rounding, bends
// inwards by a hair), until every corner turns left.
void dropFlatCorners(std::vector<Vec2>& poly) {
    bool changed = true;
    while (changed && poly.size() >= 3) {
        changed = false;
        const size_t n = poly.size();
        for (size_t k = 0; k < n; ++k) {
            if (turnSine(poly[(k + n - 1) % n], poly[k], poly[(k + 1) % n]) <= kFlatSine) {
                poly.erase(poly.begin() + std::ptrdiff_t(k));
                changed = true;
                break;
            }
        }
    }
}

// Area a convex CCW polygon loses when corner k goes.
double cornerArea(const std::vector<Vec2>& poly, size_t k) {
    const size_t n = poly.size();
    return std::abs(Polygon2D::orient(poly[(k + n - 1) % n], poly[k], poly[(k + 1) % n])) * 0.5;
}

// Removes one corner of each pair Box2D would weld, keeping the one whose loss costs more
// area, until no such pair is left or only a triangle remains.
void dropCloseCorners(std::vector<Vec2>& poly, float minDistance) {
    bool changed = true;
    while (changed && poly.size() > 3) {
        changed = false;
        for (size_t i = 0; i < poly.size() && !changed; ++i) {
            for (size_t j = i + 1; j < poly.size() && !changed; ++j) {
                if (Vec2::distance(poly[i], poly[j]) >= minDistance) continue;
                const size_t gone = cornerArea(poly, i) <= cornerArea(poly, j) ? i : j;
                poly.erase(poly.begin() + std::ptrdiff_t(gone));
                changed = true;
            }
        }
    }
}

}  // namespace

std::vector<std::vector<Vec2>> ConvexDecomposition::fitConvex(const std::vector<Vec2>& convex,
                                                               const ShapeValidator::Limits& limits,
                                                               double* lostArea) {
    std::vector<std::vector<Vec2>> out;
    const double before = Polygon2D::area(convex);
    if (lostArea) *lostArea = Polygon2D::allFinite(convex) ? before : 0.0;
    if (convex.size() < 3 || !Polygon2D::allFinite(convex)) return out;

    std::vector<Vec2> poly = Polygon2D::makeCounterClockwise(convex);
    dropFlatCorners(poly);
    dropCloseCorners(poly, std::max(limits.minVertexDistance, ShapeValidator::kMinVertexDistance));
    // Removing corners of a convex polygon keeps it convex, but a removal can leave a new
    // flat corner behind.
    dropFlatCorners(poly);
    if (poly.size() < 3) return out;

    // Too many corners: peel off fans of maxVertices corners from the first point. Each fan
    // keeps a run of the polygon's own corners, so it is convex and as well spaced.
    const size_t maxVertices = size_t(std::clamp(limits.maxVertices, 3, ShapeValidator::kMaxVertices));
    std::vector<std::vector<Vec2>> candidates;
    size_t first = 1;  // the rest is poly[0], poly[first..]
    while (poly.size() - first + 1 > maxVertices) {
        std::vector<Vec2> fan{poly[0]};
        fan.insert(fan.end(), poly.begin() + std::ptrdiff_t(first),
                   poly.begin() + std::ptrdiff_t(first + maxVertices - 1));
        candidates.push_back(std::move(fan));
        first += maxVertices - 2;
    }
    std::vector<Vec2> rest{poly[0]};
    rest.insert(rest.end(), poly.begin() + std::ptrdiff_t(first), poly.end());
    candidates.push_back(std::move(rest));

    double kept = 0.0;
    for (auto& piece : candidates) {
        if (!ShapeValidator::check(piece, limits)) continue;
        kept += Polygon2D::area(piece);
        out.push_back(std::move(piece));
    }
    // Dropping a corner that bent in by a hair can add a hair of area: never report less than 0.
    if (lostArea) *lostArea = std::max(0.0, before - kept);
    return out;
}

ConvexDecomposition::Result ConvexDecomposition::decompose(const std::vector<Vec2>& outline) {
    return decompose(outline, Options{});
}

ConvexDecomposition::Result ConvexDecomposition::decompose(const std::vector<Vec2>& outline,
                                                           const Options& options) {
    Result result;
    if (!Polygon2D::allFinite(outline)) {
        result.error = "non-finite coordinate";
        return result;
    }
    const int maxVertices = std::clamp(options.maxVertices, 3, ShapeValidator::kMaxVertices);
    std::vector<Vec2> pts = Polygon2D::makeCounterClockwise(
        Polygon2D::cleaned(outline, options.weldDistance, kCollinearTolerance));
    if (pts.size() < 3) {
        result.error = "degenerate outline (fewer than 3 distinct points)";
        return result;
    }

    std::vector<std::vector<int>> pieces;
    if (pts.size() <= size_t(maxVertices) && Polygon2D::isConvex(pts)) {
        pieces.emplace_back();
        for (int i = 0; i < int(pts.size()); ++i) pieces.back().push_back(i);
    } else {
        EarClipping::Result tri = EarClipping::triangulate(pts);
        if (!tri.ok()) {
            result.error = tri.error;
            return result;
        }
        // Which piece owns each directed edge; a diagonal appears once in each direction.
        std::map<std::pair<int, int>, int> owner;
        for (const auto& t : tri.triangles) {
            const int id = int(pieces.size());
            pieces.push_back({t[0], t[1], t[2]});
            for (size_t k = 0; k < 3; ++k) owner[{t[k], t[(k + 1) % 3]}] = id;
        }
        std::vector<std::pair<int, int>> diagonals;
        for (const auto& [edge, id] : owner)
            if (edge.first < edge.second && owner.count({edge.second, edge.first}))
                diagonals.push_back(edge);
        // Longest first: removing long diagonals leaves rounder pieces.
        auto length = [&](const std::pair<int, int>& e) {
            return (pts[size_t(e.first)] - pts[size_t(e.second)]).sqrLength();
        };
        std::stable_sort(diagonals.begin(), diagonals.end(),
                         [&](const auto& a, const auto& b) { return length(a) > length(b); });

        // Merges only make pieces bigger, so a merge refused once stays refused: one pass.
        for (const auto& [u, v] : diagonals) {
            const int a = owner.at({u, v});
            const int b = owner.at({v, u});
            if (a == b) continue;
            const std::vector<int>& pa = pieces[size_t(a)];
            const std::vector<int>& pb = pieces[size_t(b)];
            // A walked from v round to u, then B's points strictly between u and v.
            const size_t startA = size_t(std::find(pa.begin(), pa.end(), v) - pa.begin());
            const size_t startB = size_t(std::find(pb.begin(), pb.end(), u) - pb.begin());
            std::vector<int> merged;
            merged.reserve(pa.size() + pb.size() - 2);
            for (size_t k = 0; k < pa.size(); ++k) merged.push_back(pa[(startA + k) % pa.size()]);
            for (size_t k = 1; k + 1 < pb.size(); ++k) merged.push_back(pb[(startB + k) % pb.size()]);

            const size_t m = merged.size();
            auto at = [&](size_t k) { return pts[size_t(merged[k % m])]; };
            const size_t iu = pa.size() - 1;  // u's place in merged; v is at 0
            if (turnSine(at(iu + m - 1), at(iu), at(iu + 1)) < -kFlatSine) continue;
            if (turnSine(at(m - 1), at(0), at(1)) < -kFlatSine) continue;
            int corners = 0;
            for (size_t k = 0; k < m; ++k)
                if (turnSine(at(k + m - 1), at(k), at(k + 1)) > kFlatSine) ++corners;
            if (corners > maxVertices) continue;

            for (size_t k = 0; k < pb.size(); ++k) {
                std::pair<int, int> e{pb[k], pb[(k + 1) % pb.size()]};
                if (e != std::pair<int, int>{v, u}) owner[e] = a;
            }
            owner.erase({u, v});
            owner.erase({v, u});
            pieces[size_t(a)] = std::move(merged);
            pieces[size_t(b)].clear();
        }
    }

    ShapeValidator::Limits limits;
    limits.maxVertices = maxVertices;
    limits.minArea = options.minArea;
    int slivers = 0;
    for (const auto& piece : pieces) {
        if (piece.empty()) continue;
        std::vector<Vec2> poly;
        poly.reserve(piece.size());
        for (int index : piece) poly.push_back(pts[size_t(index)]);
        std::vector<std::vector<Vec2>> fit = fitConvex(poly, limits);
        slivers += fit.empty() ? 1 : 0;
        for (auto& p : fit) result.pieces.push_back(std::move(p));
    }
    double covered = 0.0;
    for (const auto& p : result.pieces) covered += Polygon2D::area(p);
    result.droppedArea = std::max(0.0, Polygon2D::area(outline) - covered);
    // Slivers come from spikes and necks thinner than Box2D can take; their area is
    // reported, not hidden.
    if (slivers > 0)
        Log::line("ConvexDecomposition: left out " + std::to_string(slivers) + " slivers; area not covered " +
                  std::to_string(result.droppedArea));
    if (result.pieces.empty()) result.error = "no piece passed the shape checks (the outline is a sliver)";
    return result;
}

}  // namespace engine
