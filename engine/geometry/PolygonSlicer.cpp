#include "engine/geometry/PolygonSlicer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/geometry/ConvexDecomposition.h"
#include "engine/geometry/ShapeValidator.h"

namespace engine {
namespace {

using Convex = std::vector<Vec2>;
using Group = std::vector<Convex>;  // the convex parts of one piece

// Draws from a generator with the same mappings as engine::Random, so the unseeded slicer
// consumes the run's sequence exactly as Random's own calls would.
class Draw {
public:
    explicit Draw(std::mt19937_64& gen) : gen_(gen) {}
    float value() { return float(gen_() >> 40) / float((1u << 24) - 1); }
    float range(float lo, float hi) { return lo + (hi - lo) * value(); }
    int range(int lo, int hiExclusive) {
        if (hiExclusive <= lo) return lo;
        const uint64_t span = uint64_t(int64_t(hiExclusive) - lo);
        return int(lo + int64_t(gen_() % span));
    }

private:
    std::mt19937_64& gen_;
};

double groupArea(const Group& g) {
    double a = 0.0;
    for (const Convex& c : g) a += Polygon2D::area(c);
    return a;
}

// A uniformly random point of a convex CCW polygon: a fan triangle picked by area, then a
// uniform point of that triangle.
Vec2 randomPointIn(const Convex& poly, Draw& draw) {
    double pick = double(draw.value()) * Polygon2D::area(poly);
    size_t tri = 1;
    for (; tri + 2 < poly.size(); ++tri) {
        pick -= std::abs(Polygon2D::orient(poly[0], poly[tri], poly[tri + 1])) * 0.5;
        if (pick <= 0.0) break;
    }
    float r1 = draw.value(), r2 = draw.value();
    if (r1 + r2 > 1.f) {
        r1 = 1.f - r1;
        r2 = 1.f - r2;
    }
    const Vec2 a = poly[0], b = poly[tri], c = poly[tri + 1];
    return a + (b - a) * r1 + (c - a) * r2;
}

// Whether two convex parts share a stretch of boundary (not only a point): then they hold
// together as one body. Cut points on a shared edge are computed from either side, so
// lines within `tolerance` count as the same line.
bool shareEdge(const Convex& a, const Convex& b, float tolerance) {
    for (size_t i = 0; i < a.size(); ++i) {
        const Vec2 p0 = a[i], p1 = a[(i + 1) % a.size()];
        const Vec2 d = p1 - p0;
        const float len = d.length();
        if (len <= 0.f) continue;
        const Vec2 u = d / len;
        for (size_t j = 0; j < b.size(); ++j) {
            const Vec2 q0 = b[j], q1 = b[(j + 1) % b.size()];
            if (Polygon2D::distanceToLine(q0, p0, p1) > tolerance ||
                Polygon2D::distanceToLine(q1, p0, p1) > tolerance)
                continue;
            const float t0 = Vec2::dot(q0 - p0, u), t1 = Vec2::dot(q1 - p0, u);
            const float overlap = std::min(len, std::max(t0, t1)) - std::max(0.f, std::min(t0, t1));
            if (overlap > ShapeValidator::kMinVertexDistance) return true;
        }
    }
    return false;
}

// Which parts share an edge, as an n x n table.
std::vector<std::vector<char>> adjacency(const Group& g, float tolerance) {
    std::vector<std::vector<char>> adj(g.size(), std::vector<char>(g.size(), 0));
    for (size_t i = 0; i < g.size(); ++i)
        for (size_t j = i + 1; j < g.size(); ++j) adj[i][j] = adj[j][i] = shareEdge(g[i], g[j], tolerance) ? 1 : 0;
    return adj;
}

// Labels the parts with `allowed` set by connected component (over `adj`, and only between
// parts for which `joins` holds); the others get -1. Returns the number of components.
template <typename Joins>
int label(const std::vector<std::vector<char>>& adj, const std::vector<char>& allowed, Joins joins,
          std::vector<int>& component) {
    const size_t n = adj.size();
    component.assign(n, -1);
    int count = 0;
    for (size_t start = 0; start < n; ++start) {
        if (!allowed[start] || component[start] >= 0) continue;
        std::vector<size_t> stack{start};
        component[start] = count;
        while (!stack.empty()) {
            const size_t k = stack.back();
            stack.pop_back();
            for (size_t j = 0; j < n; ++j) {
                if (!allowed[j] || component[j] >= 0 || !adj[k][j] || !joins(k, j)) continue;
                component[j] = count;
                stack.push_back(j);
            }
        }
        ++count;
    }
    return count;
}

Vec2 groupCentroid(const Group& g) {
    double cx = 0.0, cy = 0.0, total = 0.0;
    for (const Convex& c : g) {
        const double a = Polygon2D::area(c);
        const Vec2 m = Polygon2D::centroid(c);
        cx += a * m.x;
        cy += a * m.y;
        total += a;
    }
    return total > 0.0 ? Vec2{float(cx / total), float(cy / total)} : Vec2{};
}

}  // namespace

void PolygonSlicer::cutConvex(const std::vector<Vec2>& poly, Vec2 point, Vec2 dir,
                              std::vector<Vec2>& left, std::vector<Vec2>& right) {
    left.clear();
    right.clear();
    const size_t n = poly.size();
    auto side = [&](Vec2 p) {  // > 0 left of the line
        return double(dir.x) * (double(p.y) - point.y) - double(dir.y) * (double(p.x) - point.x);
    };
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = poly[i], b = poly[(i + 1) % n];
        const double sa = side(a), sb = side(b);
        if (sa >= 0.0) left.push_back(a);
        if (sa <= 0.0) right.push_back(a);
        if ((sa > 0.0 && sb < 0.0) || (sa < 0.0 && sb > 0.0)) {
            const double t = sa / (sa - sb);
            const Vec2 x{float(a.x + (double(b.x) - a.x) * t), float(a.y + (double(b.y) - a.y) * t)};
            left.push_back(x);
            right.push_back(x);
        }
    }
}

std::vector<Vec2> PolygonSlicer::uvFor(const std::vector<Vec2>& piece, const Polygon2D::Bounds& original) {
    std::vector<Vec2> uv;
    uv.reserve(piece.size());
    const float w = original.width(), h = original.height();
    for (Vec2 p : piece)
        uv.push_back({w > 0.f ? (p.x - original.min.x) / w : 0.f, h > 0.f ? (p.y - original.min.y) / h : 0.f});
    return uv;
}

PolygonSlicer::Result PolygonSlicer::slice(const std::vector<Vec2>& outline) { return slice(outline, Options{}); }

PolygonSlicer::Result PolygonSlicer::slice(const std::vector<Vec2>& outline, const Options& options) {
    Result result;
    ConvexDecomposition::Result convex = ConvexDecomposition::decompose(outline);
    if (!convex.ok()) {
        result.error = convex.error;
        Log::line("PolygonSlicer: outline refused: " + result.error);
        return result;
    }
    result.sourceBounds = Polygon2D::bounds(outline);
    result.sourceArea = Polygon2D::area(outline);
    result.droppedArea = convex.droppedArea;

    std::mt19937_64 own(options.seed.value_or(0));
    Draw draw(options.seed ? own : Random::engine());

    int wanted = 1;
    if (options.maxPieces >= 2) {
        wanted = draw.range(2, options.maxPieces + 1);
    } else if (options.maxPieces < 1) {
        Log::line("PolygonSlicer: maxPieces " + std::to_string(options.maxPieces) + " below 1, kept whole");
    }

    const float extent = std::max(result.sourceBounds.width(), result.sourceBounds.height());
    const float tolerance = std::max(1e-5f, 1e-5f * extent);

    // The outline is the first piece. Only a neck too thin for Box2D, left out by the
    // decomposition, can leave it in several runs of parts: the largest runs become pieces
    // of their own and the smallest ones share the last piece, so the count stays in bounds.
    std::vector<Group> pieces;
    {
        Group parts = std::move(convex.pieces);
        std::vector<int> run;
        const int runs = label(adjacency(parts, tolerance), std::vector<char>(parts.size(), 1),
                               [](size_t, size_t) { return true; }, run);
        std::vector<Group> byRun(static_cast<size_t>(runs));
        for (size_t k = 0; k < parts.size(); ++k) byRun[size_t(run[k])].push_back(std::move(parts[k]));
        std::stable_sort(byRun.begin(), byRun.end(),
                         [](const Group& a, const Group& b) { return groupArea(a) > groupArea(b); });
        const size_t most = size_t(std::max(1, options.maxPieces));
        for (Group& g : byRun) {
            if (pieces.size() < most) pieces.push_back(std::move(g));
            else for (Convex& c : g) pieces.back().push_back(std::move(c));
        }
    }
    const ShapeValidator::Limits limits;
    const float minShare = std::clamp(options.minCutShare, 0.f, 0.5f);

    // Cuts `piece` once; false (and no change) when the line breaks one of the rules.
    auto tryCut = [&](size_t index) {
        const Group& piece = pieces[index];
        const double area = groupArea(piece);
        // Through a random inside point, pulled halfway to its part's centroid: the cut stays
        // random but rarely shaves a sliver that would be drawn again.
        double pick = double(draw.value()) * area;
        size_t through = 0;
        for (; through + 1 < piece.size(); ++through) {
            pick -= Polygon2D::area(piece[through]);
            if (pick <= 0.0) break;
        }
        const Convex& host = piece[through];
        const Vec2 point = Vec2::lerp(Polygon2D::centroid(host), randomPointIn(host, draw), 0.5f);
        const float angle = draw.range(0.f, std::numbers::pi_v<float>);
        const Vec2 dir{std::cos(angle), std::sin(angle)};

        Group parts;
        std::vector<char> isLeft;
        double lost = 0.0;
        for (const Convex& part : piece) {
            Convex l, r;
            cutConvex(part, point, dir, l, r);
            for (auto [side, left] : {std::pair{&l, true}, std::pair{&r, false}}) {
                double partLost = 0.0;
                for (Convex& c : ConvexDecomposition::fitConvex(*side, limits, &partLost)) {
                    parts.push_back(std::move(c));
                    isLeft.push_back(left ? 1 : 0);
                }
                lost += partLost;
            }
        }
        if (lost > double(options.maxLostShare) * area) return false;

        // The line leaves connected runs of parts on each side. Any run whose loss keeps the
        // rest in one piece can go off as the new piece (one always can when there are two
        // runs or more: a leaf of the runs' graph); the one nearest half the area does.
        const auto adj = adjacency(parts, tolerance);
        const std::vector<char> all(parts.size(), 1);
        std::vector<int> run;
        const int runs = label(adj, all, [&](size_t a, size_t b) { return isLeft[a] == isLeft[b]; }, run);
        const double smallest = std::max(double(options.minPieceArea), double(minShare) * area);
        const double cutArea = groupArea(parts);
        int best = -1;
        double bestArea = 0.0;
        for (int candidate = 0; candidate < runs; ++candidate) {
            double runArea = 0.0;
            std::vector<char> rest(parts.size(), 0);
            for (size_t k = 0; k < parts.size(); ++k) {
                if (run[k] == candidate) runArea += Polygon2D::area(parts[k]);
                else rest[k] = 1;
            }
            if (runArea < smallest || cutArea - runArea < smallest) continue;
            std::vector<int> restComponent;
            if (label(adj, rest, [](size_t, size_t) { return true; }, restComponent) != 1) continue;
            if (best < 0 || std::abs(runArea - 0.5 * cutArea) < std::abs(bestArea - 0.5 * cutArea)) {
                best = candidate;
                bestArea = runArea;
            }
        }
        if (best < 0) return false;
        Group kept, split;
        for (size_t k = 0; k < parts.size(); ++k) (run[k] == best ? split : kept).push_back(std::move(parts[k]));
        result.droppedArea += lost;
        pieces[index] = std::move(kept);
        pieces.push_back(std::move(split));
        return true;
    };

    while (int(pieces.size()) < wanted) {
        std::vector<size_t> order(pieces.size());
        std::iota(order.begin(), order.end(), size_t(0));
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return groupArea(pieces[a]) > groupArea(pieces[b]); });
        bool cut = false;
        for (size_t index : order) {
            for (int attempt = 0; attempt < options.attemptsPerCut && !cut; ++attempt) cut = tryCut(index);
            if (cut) break;
        }
        if (!cut) {
            Log::line("PolygonSlicer: no piece can be cut further, " + std::to_string(pieces.size()) +
                      " pieces of " + std::to_string(wanted) + " wanted");
            break;
        }
    }

    for (Group& group : pieces) {
        Piece piece;
        piece.centroid = groupCentroid(group);
        piece.area = float(groupArea(group));
        for (Convex& c : group) {
            Part part;
            part.uv = uvFor(c, result.sourceBounds);
            part.outline = std::move(c);
            piece.parts.push_back(std::move(part));
        }
        result.pieces.push_back(std::move(piece));
    }
    return result;
}

}  // namespace engine
