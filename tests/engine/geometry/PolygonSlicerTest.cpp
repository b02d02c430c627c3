/*
 * Breaks outlines with PolygonSlicer::slice and judges the outcome by properties rather than
 * stored shapes, because the cuts depend on a seed. The heart is expectGoodBreak, which takes the
 * outline, the slicer's result and the piece limit; the fixed-shape and random-shape tests both
 * feed it. It leans on helpers that flatten a piece for the Box2D probe and follow shared edges to
 * see that a piece is connected. The other tests cover what it leaves open: repeatable seeds,
 * texture coordinates, a single convex cut, and inputs that stay whole or are refused. The global
 * random generator is reseeded before each slice that draws from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "Box2DProbe.h"
#include "TestOutlines.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/geometry/Polygon2D.h"
#include "engine/geometry/PolygonSlicer.h"
#include "engine/geometry/ShapeValidator.h"

namespace {

using engine::Polygon2D;
using engine::PolygonSlicer;
using engine::ShapeValidator;
using engine::Vec2;
using geometrytest::Outline;

std::vector<std::vector<Vec2>> outlinesOf(const PolygonSlicer::Piece& piece) {
    std::vector<std::vector<Vec2>> parts;
    for (const auto& part : piece.parts) parts.push_back(part.outline);
    return parts;
}

// Whether two convex parts lie against each other along a stretch of edge (over 2 mm).
bool touchAlongEdge(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    // Each edge p-q of a gives a direction u and a normal n. An edge of b counts only if both its
    // ends lie within 1e-4 of that line; the two are then compared as intervals along u.
    for (size_t i = 0; i < a.size(); ++i) {
        const Vec2 p = a[i], q = a[(i + 1) % a.size()];
        const Vec2 u = (q - p).normalized();
        const Vec2 n{-u.y, u.x};
        for (size_t j = 0; j < b.size(); ++j) {
            const Vec2 r = b[j], s = b[(j + 1) % b.size()];
            if (std::abs(Vec2::dot(r - p, n)) > 1e-4f || std::abs(Vec2::dot(s - p, n)) > 1e-4f) continue;
            const float t0 = Vec2::dot(r - p, u), t1 = Vec2::dot(s - p, u);
            // t0 and t1 may come in either order, as neighbours with the same winding run along a
            // shared edge in opposite directions. With p-q 1 long, r at 1.4 and s at 0.5, the
            // overlap is min(1, 1.4) - max(0, 0.5) = 0.5. Parts that share just a corner give
            // about 0, and parts with a gap between them a negative value.
            if (std::min(Vec2::distance(p, q), std::max(t0, t1)) - std::max(0.f, std::min(t0, t1)) > 0.002f) return true;
        }
    }
    return false;
}

// A piece is one rigid body: its parts must hang together, not lie apart.
bool partsHangTogether(const PolygonSlicer::Piece& piece) {
    // A flood fill from part 0. The list is both the visited set and the queue and grows while the
    // outer loop walks it, so the loop must use indices, not iterators. A piece without parts
    // fails, since 1 is not 0.
    std::vector<size_t> reached{0};
    for (size_t k = 0; k < reached.size(); ++k)
        for (size_t j = 0; j < piece.parts.size(); ++j)
            if (std::find(reached.begin(), reached.end(), j) == reached.end() &&
                touchAlongEdge(piece.parts[reached[k]].outline, piece.parts[j].outline))
                reached.push_back(j);
    return reached.size() == piece.parts.size();
}

// What a break must give: between 2 and maxPieces pieces, every part valid, the areas adding
// up to the original's within 1 %, the pieces tiling the outline (random points fall in
// exactly one piece), and each piece a dynamic Box2D body whose mass (density 1) is its area.
void expectGoodBreak(const Outline& outline, const PolygonSlicer::Result& r, int maxPieces) {
    // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
    // outline.
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_GE(r.pieces.size(), 2u);
    EXPECT_LE(r.pieces.size(), size_t(maxPieces));
    const double area = Polygon2D::area(outline);
    EXPECT_NEAR(r.sourceArea, area, 1e-9);
    double sum = 0.0;
    geometrytest::Box2DProbe probe;
    for (const auto& piece : r.pieces) {
        double parts = 0.0;
        for (const auto& part : piece.parts) {
            EXPECT_TRUE(ShapeValidator::check(part.outline)) << ShapeValidator::check(part.outline).reason;
            ASSERT_EQ(part.uv.size(), part.outline.size());
            parts += Polygon2D::area(part.outline);
        }
        EXPECT_NEAR(piece.area, parts, 1e-4 * parts);
        EXPECT_TRUE(partsHangTogether(piece)) << piece.parts.size() << " parts";
        // Sums the areas measured here, not piece.area, so a wrong figure in the result cannot
        // hide a gap.
        sum += parts;
        b2Body* body = probe.addBody(outlinesOf(piece), b2_dynamicBody, piece.centroid);
        EXPECT_NEAR(body->GetMass(), piece.area, 1e-3 * piece.area);
        // The allowance grows with the coordinate, as float rounding does: 0.001 near the origin,
        // 0.004 at x = 3.
        EXPECT_NEAR(body->GetWorldCenter().x, piece.centroid.x, 1e-3f * (1.f + std::abs(piece.centroid.x)));
        EXPECT_NEAR(body->GetWorldCenter().y, piece.centroid.y, 1e-3f * (1.f + std::abs(piece.centroid.y)));
    }
    EXPECT_NEAR(sum, area, 0.01 * area);
    // Counting the dropped slivers makes the balance ten times tighter. For an outline of area 3
    // the pieces alone may miss 0.03, but pieces and droppedArea together just 0.003.
    EXPECT_NEAR(sum + r.droppedArea, area, 1e-3 * area);
    probe.step(5);

    const Polygon2D::Bounds box = Polygon2D::bounds(outline);
    geometrytest::OutlineGenerator gen(5);
    for (int i = 0; i < 200; ++i) {
        const Vec2 p{gen.range(box.min.x, box.max.x), gen.range(box.min.y, box.max.y)};
        // Counts parts rather than pieces, so two overlapping parts of the same piece fail as
        // well.
        int hits = 0;
        for (const auto& piece : r.pieces)
            for (const auto& part : piece.parts) hits += Polygon2D::containsPoint(part.outline, p) ? 1 : 0;
        // A point within a sliver the cuts dropped may be in no piece; never in two.
        if (Polygon2D::containsPoint(outline, p)) EXPECT_LE(hits, 1);
        else EXPECT_EQ(hits, 0);
    }
}

TEST(PolygonSlicer, CutsOutlinesIntoTwoToNValidPiecesThatKeepTheArea) {
    std::vector<geometrytest::NamedOutline> shapes = geometrytest::concaveOutlines();
    shapes.push_back({"glass pane", {{-0.15f, -1}, {0.15f, -1}, {0.15f, 1}, {-0.15f, 1}}, 0.6});
    // Clockwise, away from the origin and with far more corners than a Box2D polygon may have. The
    // 0.0 is not read in this test, as expectGoodBreak measures the area from the points.
    shapes.push_back({"disc cw", geometrytest::reversed(geometrytest::regularPolygon(40, 1.f, {3, 4})), 0.0});
    for (const auto& shape : shapes) {
        for (int maxPieces : {2, 3, 5, 8}) {
            for (uint64_t seed : {1u, 2u, 3u}) {
                SCOPED_TRACE(shape.name + " max " + std::to_string(maxPieces) + " seed " + std::to_string(seed));
                PolygonSlicer::Options options;
                options.maxPieces = maxPieces;
                options.seed = seed;
                expectGoodBreak(shape.points, PolygonSlicer::slice(shape.points, options), maxPieces);
            }
        }
    }
}

TEST(PolygonSlicer, SameSeedSameCutsAndUnseededFollowsTheRunsGenerator) {
    const Outline l = geometrytest::concaveOutlines()[0].points;
    // Keeps the order of pieces, parts and corners, so equal lists mean the same cuts delivered in
    // the same order, to the last bit.
    auto pointsOf = [](const PolygonSlicer::Result& r) {
        std::vector<Vec2> all;
        for (const auto& piece : r.pieces)
            for (const auto& part : piece.parts) all.insert(all.end(), part.outline.begin(), part.outline.end());
        return all;
    };
    PolygonSlicer::Options options;
    options.maxPieces = 6;
    options.seed = 42;
    const auto first = pointsOf(PolygonSlicer::slice(l, options));
    // Moves the shared generator on between the two slices; a seeded slice that drew from it would
    // give other points the second time.
    engine::Random::range(0, 10);  // the run's generator is not touched by a seeded slice
    EXPECT_EQ(pointsOf(PolygonSlicer::slice(l, options)), first);
    options.seed = 43;
    EXPECT_NE(pointsOf(PolygonSlicer::slice(l, options)), first);

    // Without a seed the slicer draws from engine::Random, so that generator has to be put back to
    // the same state before each of the two slices.
    options.seed.reset();
    engine::Random::seed(9);
    const auto run = pointsOf(PolygonSlicer::slice(l, options));
    engine::Random::seed(9);
    EXPECT_EQ(pointsOf(PolygonSlicer::slice(l, options)), run);
}

TEST(PolygonSlicer, PiecesShowTheirOwnPartOfThePicture) {
    // Off the origin and twice as wide as high, so a forgotten offset or swapped scale shows. The
    // point (3, 2) must map to (0.25, 0.5).
    const Outline pane{{2, 1}, {6, 1}, {6, 3}, {2, 3}};
    PolygonSlicer::Options options;
    options.maxPieces = 4;
    options.seed = 7;
    const PolygonSlicer::Result r = PolygonSlicer::slice(pane, options);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.sourceBounds.min, Vec2(2, 1));
    EXPECT_EQ(r.sourceBounds.max, Vec2(6, 3));
    for (const auto& piece : r.pieces) {
        for (const auto& part : piece.parts) {
            for (size_t i = 0; i < part.outline.size(); ++i) {
                const Vec2 p = part.outline[i];
                EXPECT_EQ(part.uv[i], Vec2((p.x - 2.f) / 4.f, (p.y - 1.f) / 2.f));
            }
        }
    }
    // Bounds without width must give u = 0 instead of a division by zero, while v is still 5 / 10.
    EXPECT_EQ(PolygonSlicer::uvFor({{1, 5}}, Polygon2D::bounds({{1, 0}, {1, 10}})), (std::vector<Vec2>{{0.f, 0.5f}}));
}

TEST(PolygonSlicer, CutConvexSplitsOnTheLine) {
    std::vector<Vec2> left, right;
    // The diagonal passes through two corners. Each must appear once in both halves, with no
    // doubled point where the line meets it.
    PolygonSlicer::cutConvex({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {1, 1}, {1, 1}, left, right);
    EXPECT_EQ(left, (std::vector<Vec2>{{0, 0}, {2, 2}, {0, 2}}));
    EXPECT_EQ(right, (std::vector<Vec2>{{0, 0}, {2, 0}, {2, 2}}));
    // Here x = 1 crosses two edges midway and adds corners at (1, 0) and (1, 2). Both vectors
    // still hold the triangles, so appending instead of replacing would spoil the areas.
    PolygonSlicer::cutConvex({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {1, 0}, {0, 1}, left, right);
    EXPECT_NEAR(Polygon2D::area(left), 2.0, 1e-9);
    EXPECT_NEAR(Polygon2D::area(right), 2.0, 1e-9);
}

TEST(PolygonSlicer, WholeOrRefusedWhenThereIsNothingToCut) {
    engine::Log::setEcho(false);
    const Outline square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // A limit below 2 is no error: the outline comes back as one piece.
    for (int maxPieces : {1, 0, -3}) {
        PolygonSlicer::Options options;
        options.maxPieces = maxPieces;
        const PolygonSlicer::Result r = PolygonSlicer::slice(square, options);
        ASSERT_TRUE(r.ok());
        ASSERT_EQ(r.pieces.size(), 1u);
        EXPECT_NEAR(r.pieces[0].area, 1.f, 1e-6f);
        EXPECT_EQ(r.pieces[0].centroid, Vec2(0.5f, 0.5f));
    }

    // Smaller than two pieces of the minimum: kept whole, with a log line.
    engine::Log::clear();
    PolygonSlicer::Options options;
    options.maxPieces = 5;
    const PolygonSlicer::Result small = PolygonSlicer::slice({{0, 0}, {0.1f, 0}, {0.1f, 0.1f}, {0, 0.1f}}, options);
    ASSERT_TRUE(small.ok());
    EXPECT_EQ(small.pieces.size(), 1u);
    EXPECT_FALSE(engine::Log::lines().empty());

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A non-finite corner, a bow tie whose edges cross at (0.5, 0.5), and no points at all.
    // Refusal is reported through ok(), with no pieces left in the result.
    for (const Outline& bad : {Outline{{0, 0}, {1, 0}, {nan, 1}}, Outline{{0, 0}, {1, 1}, {1, 0}, {0, 1}}, Outline{}}) {
        const PolygonSlicer::Result r = PolygonSlicer::slice(bad, options);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.pieces.empty());
    }
    engine::Log::setEcho(true);
}

// Seeded random outlines, concave ones included: a break never yields an invalid part, and
// always gives 2..n pieces that keep the area.
TEST(PolygonSlicer, RandomOutlinesAlwaysBreakIntoValidPieces) {
    struct Case {
        const char* kind;
        uint64_t seed;
        // Angles drawn for a star, teeth for a comb, samples along each side for a spiral: 40
        // samples give 2 * 41 = 82 corners.
        int count;
        float scale;
        int maxPieces;
    };
    const Case cases[] = {
        {"star", 21, 8, 1.f, 3},   {"star", 22, 30, 0.5f, 6},   {"star", 23, 100, 4.f, 10},
        {"comb", 24, 5, 1.f, 4},   {"comb", 25, 10, 0.6f, 8},   {"spiral", 26, 40, 1.f, 5},
        {"spiral", 27, 60, 0.4f, 3}, {"star", 28, 12, 20.f, 12},
    };
    for (const Case& c : cases) {
        // Lives across the rounds, so each round continues the sequence and gets a new outline,
        // while the case as a whole stays repeatable.
        geometrytest::OutlineGenerator gen(c.seed);
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(std::string(c.kind) + " seed " + std::to_string(c.seed) + " round " + std::to_string(round));
            const std::string kind = c.kind;
            const Outline pts = kind == "star" ? gen.star(c.count, c.scale)
                                : kind == "comb" ? gen.comb(c.count, c.scale)
                                                 : gen.spiral(c.count, c.scale);
            PolygonSlicer::Options options;
            options.maxPieces = c.maxPieces;
            // Keeps the slicing seeds apart: case 21 uses 210 to 212 and case 22 starts at 220.
            options.seed = c.seed * 10 + uint64_t(round);
            expectGoodBreak(pts, PolygonSlicer::slice(pts, options), c.maxPieces);
        }
    }
}

}  // namespace
