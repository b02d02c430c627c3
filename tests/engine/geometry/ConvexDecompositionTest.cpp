#include <gtest/gtest.h>

#include <limits>

#include "Box2DProbe.h"
#include "TestOutlines.h"
#include "engine/geometry/ConvexDecomposition.h"
#include "engine/geometry/Polygon2D.h"
#include "engine/geometry/ShapeValidator.h"

namespace {

using engine::ConvexDecomposition;
using engine::Polygon2D;
using engine::ShapeValidator;
using engine::Vec2;
using geometrytest::Outline;

// Every piece passes the validator, Box2D takes them all as one body whose mass (density 1)
// is the outline's area, and random points fall in exactly one piece inside the outline and
// in none outside: the pieces tile the outline without gaps or overlaps.
void expectTiles(const Outline& outline, const ConvexDecomposition::Result& r, double areaTolerance) {
    ASSERT_TRUE(r.ok()) << r.error;
    const double area = Polygon2D::area(outline);
    double sum = 0.0;
    for (const auto& piece : r.pieces) {
        EXPECT_TRUE(ShapeValidator::check(piece)) << ShapeValidator::check(piece).reason;
        sum += Polygon2D::area(piece);
    }
    EXPECT_NEAR(sum, area, areaTolerance * area);
    EXPECT_NEAR(r.droppedArea, area - sum, areaTolerance * area);

    geometrytest::Box2DProbe probe;
    b2Body* body = probe.addBody(r.pieces, b2_dynamicBody);
    EXPECT_NEAR(body->GetMass(), area, areaTolerance * area);

    const Polygon2D::Bounds box = Polygon2D::bounds(outline);
    geometrytest::OutlineGenerator gen(3);
    int inside = 0;
    for (int i = 0; i < 300; ++i) {
        const Vec2 p{gen.range(box.min.x, box.max.x), gen.range(box.min.y, box.max.y)};
        int hits = 0;
        for (const auto& piece : r.pieces) hits += Polygon2D::containsPoint(piece, p) ? 1 : 0;
        const bool in = Polygon2D::containsPoint(outline, p);
        inside += in;
        EXPECT_EQ(hits, in ? 1 : 0) << "at (" << p.x << ", " << p.y << ")";
    }
    EXPECT_GT(inside, 0);
}

TEST(ConvexDecomposition, ConcaveOutlinesSplitIntoValidPiecesThatTileThem) {
    for (const auto& shape : geometrytest::concaveOutlines()) {
        for (const Outline& pts : {shape.points, geometrytest::reversed(shape.points)}) {
            SCOPED_TRACE(shape.name);
            const ConvexDecomposition::Result r = ConvexDecomposition::decompose(pts);
            expectTiles(pts, r, 1e-5);
            EXPECT_GT(r.pieces.size(), 1u);
        }
    }
}

TEST(ConvexDecomposition, ConvexOutlinesStayWholeUpToEightCornersAndSplitBeyond) {
    const ConvexDecomposition::Result octagon = ConvexDecomposition::decompose(geometrytest::regularPolygon(8, 1.f));
    ASSERT_TRUE(octagon.ok());
    EXPECT_EQ(octagon.pieces.size(), 1u);

    // A clockwise square with a straight-run point on each edge: one square, the runs gone.
    const Outline square{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 0}};
    const ConvexDecomposition::Result r = ConvexDecomposition::decompose(square);
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.pieces.size(), 1u);
    EXPECT_EQ(r.pieces[0].size(), 4u);

    const Outline circle = geometrytest::regularPolygon(40, 1.f);
    const ConvexDecomposition::Result round = ConvexDecomposition::decompose(circle);
    expectTiles(circle, round, 1e-5);
    EXPECT_GE(round.pieces.size(), 6u);  // 40 corners, at most 8 a piece
}

TEST(ConvexDecomposition, FitConvexRemovesCornersBox2DWouldWeldAndSplitsLargePolygons) {
    // Twelve corners and two more only 1 mm past a corner, clockwise.
    const Outline twelve = geometrytest::regularPolygon(12, 1.f);
    Outline poly;
    for (size_t i = 0; i < twelve.size(); ++i) {
        poly.push_back(twelve[i]);
        const Vec2 next = twelve[(i + 1) % twelve.size()];
        if (i == 3 || i == 8) poly.push_back(twelve[i] + (next - twelve[i]).normalized() * 0.001f);
    }
    poly = geometrytest::reversed(poly);
    double lost = -1.0;
    const auto pieces = ConvexDecomposition::fitConvex(poly, ShapeValidator::Limits{}, &lost);
    ASSERT_GE(pieces.size(), 2u);
    double sum = 0.0;
    for (const auto& p : pieces) {
        EXPECT_TRUE(ShapeValidator::check(p)) << ShapeValidator::check(p).reason;
        sum += Polygon2D::area(p);
    }
    EXPECT_NEAR(sum + lost, Polygon2D::area(poly), 1e-5);
    EXPECT_LT(lost, 1e-3);
    EXPECT_GE(lost, 0.0);

    // A sliver 0.1 mm thick has nothing worth keeping: no piece, all its area lost.
    const auto none = ConvexDecomposition::fitConvex({{0, 0}, {1, 0}, {0.5f, 0.0001f}}, ShapeValidator::Limits{}, &lost);
    EXPECT_TRUE(none.empty());
    EXPECT_NEAR(lost, 0.00005, 1e-8);
}

TEST(ConvexDecomposition, ThinNecksAndDegenerateOutlines) {
    // Two squares joined by a neck 1 mm thick: whatever pieces the neck gives must still be
    // valid, and what is left out is reported.
    const Outline dumbbell{{0, 0}, {1, 0}, {1, 0.5f}, {2, 0.5f}, {2, 0},     {3, 0},
                           {3, 1}, {2, 1}, {2, 0.501f}, {1, 0.501f}, {1, 1}, {0, 1}};
    const ConvexDecomposition::Result r = ConvexDecomposition::decompose(dumbbell);
    ASSERT_TRUE(r.ok()) << r.error;
    for (const auto& piece : r.pieces) EXPECT_TRUE(ShapeValidator::check(piece));
    double sum = 0.0;
    for (const auto& piece : r.pieces) sum += Polygon2D::area(piece);
    EXPECT_NEAR(sum + r.droppedArea, Polygon2D::area(dumbbell), 1e-4);
    EXPECT_GT(sum, 1.99);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Outline& bad : {Outline{{0, 0}, {1, 0}, {nan, 1}}, Outline{{0, 0}, {1, 0}, {2, 0}},
                               Outline{{0, 0}, {1, 1}, {1, 0}, {0, 1}}, Outline{{0, 0}, {0.001f, 0}, {0, 0.001f}}}) {
        const ConvexDecomposition::Result refused = ConvexDecomposition::decompose(bad);
        EXPECT_FALSE(refused.ok());
        EXPECT_TRUE(refused.pieces.empty());
    }
}

// Seeded random outlines of many sizes and kinds: no piece may ever fail the validator.
// Outlines of real size lose under 1 % of their area; a 5 cm star's spikes fall below the
// minimum piece area and are rightly dropped.
TEST(ConvexDecomposition, RandomOutlinesNeverGiveAnInvalidPiece) {
    struct Case {
        const char* kind;
        uint64_t seed;
        int count;
        float scale;
    };
    const Case cases[] = {
        {"star", 1, 6, 1.f},    {"star", 2, 20, 0.3f},  {"star", 3, 60, 5.f},   {"star", 4, 200, 1.f},
        {"star", 5, 40, 0.05f}, {"star", 6, 30, 50.f},  {"comb", 7, 4, 1.f},    {"comb", 8, 12, 0.2f},
        {"comb", 9, 25, 3.f},   {"spiral", 10, 30, 1.f}, {"spiral", 11, 80, 0.5f}, {"spiral", 12, 50, 8.f},
    };
    for (const Case& c : cases) {
        geometrytest::OutlineGenerator gen(c.seed);
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(std::string(c.kind) + " seed " + std::to_string(c.seed) + " round " + std::to_string(round));
            const std::string kind = c.kind;
            const Outline pts = kind == "star" ? gen.star(c.count, c.scale)
                                : kind == "comb" ? gen.comb(c.count, c.scale)
                                                 : gen.spiral(c.count, c.scale);
            const ConvexDecomposition::Result r = ConvexDecomposition::decompose(pts);
            ASSERT_TRUE(r.ok()) << r.error;
            double sum = 0.0;
            for (const auto& piece : r.pieces) {
                ASSERT_TRUE(ShapeValidator::check(piece)) << ShapeValidator::check(piece).reason;
                sum += Polygon2D::area(piece);
            }
            if (c.scale >= 0.3f) {
                EXPECT_NEAR(sum, Polygon2D::area(pts), 0.01 * Polygon2D::area(pts));
            }
            geometrytest::Box2DProbe probe;
            probe.addBody(r.pieces, b2_dynamicBody);
        }
    }
}

}  // namespace
