/*
 * Checks the polygon measurements and predicates against small shapes whose answers can be worked
 * out by hand. Tables pair an outline with its expected signed area, winding and centroid, or with
 * whether it is simple; the remaining tests cover convexity, containment and cleaning. Degenerate
 * input such as lines, too few points or NaN runs through the tables as well, because these
 * functions must give a defined answer for it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/geometry/Polygon2D.h"
#include "TestOutlines.h"

namespace {

using engine::Polygon2D;
using engine::Vec2;
using geometrytest::Outline;

TEST(Polygon2D, AreaWindingCentroidAndBoundsOfKnownShapes) {
    struct Case {
        const char* name;
        Outline pts;
        double signedArea;
        Polygon2D::Winding winding;
        Vec2 centroid;
    };
    // The L is a 2 x 1 slab centred at (1, 0.5) plus a unit square centred at (0.5, 1.5), so its
    // centroid is (2 * 1 + 0.5) / 3 = 5/6 on both axes. The last two shapes have no area to divide
    // by, yet must still give the middle of their points.
    const Case cases[] = {
        {"unit square ccw", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0, Polygon2D::Winding::CounterClockwise, {0.5f, 0.5f}},
        {"unit square cw", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, -1.0, Polygon2D::Winding::Clockwise, {0.5f, 0.5f}},
        // The area centroid of an L, not the mean of its corners (which is (1, 1)).
        {"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3.0, Polygon2D::Winding::CounterClockwise,
         {5.f / 6.f, 5.f / 6.f}},
        // Far from the origin: summing relative to the first point keeps float offsets harmless.
        {"offset triangle", {{10000, 10000}, {10002, 10000}, {10000, 10002}}, 2.0,
         Polygon2D::Winding::CounterClockwise, {10000.f + 2.f / 3.f, 10000.f + 2.f / 3.f}},
        {"collinear", {{0, 0}, {1, 1}, {2, 2}}, 0.0, Polygon2D::Winding::Degenerate, {1.f, 1.f}},
        {"two points", {{0, 0}, {1, 1}}, 0.0, Polygon2D::Winding::Degenerate, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Polygon2D::signedArea(c.pts), c.signedArea, 1e-9);
        EXPECT_EQ(Polygon2D::winding(c.pts), c.winding);
        const Vec2 m = Polygon2D::centroid(c.pts);
        // Floats near 10000 lie about 0.001 apart, so the offset triangle's centroid cannot be
        // held to a tighter tolerance than this.
        EXPECT_NEAR(m.x, c.centroid.x, 1e-3);
        EXPECT_NEAR(m.y, c.centroid.y, 1e-3);
        const Outline ccw = Polygon2D::makeCounterClockwise(c.pts);
        // Zero is allowed because the degenerate shapes have no winding to correct.
        EXPECT_GE(Polygon2D::signedArea(ccw), 0.0);
        EXPECT_NEAR(Polygon2D::area(ccw), std::abs(c.signedArea), 1e-9);
    }

    // The smallest x and the smallest y come from different points, so the box corner (-1, -4) is
    // not itself one of the inputs.
    const Polygon2D::Bounds box = Polygon2D::bounds({{-1, 2}, {3, -4}, {0, 5}});
    EXPECT_EQ(box.min, Vec2(-1, -4));
    EXPECT_EQ(box.max, Vec2(3, 5));
    EXPECT_FLOAT_EQ(box.width(), 4.f);
    EXPECT_FLOAT_EQ(box.height(), 9.f);
    // No points means no extremes, but the width must still read as 0.
    EXPECT_TRUE(Polygon2D::bounds({}).empty());
    EXPECT_FLOAT_EQ(Polygon2D::bounds({}).width(), 0.f);
}

TEST(Polygon2D, SimpleCheckFindsCrossingsTouchesAndFolds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Outline pts;
        bool simple;
    };
    // A straight-run point moves on along its edge and is allowed, while the spike goes from (2,
    // 0) back over the edge it came by. The pinched shape visits (1, 1) twice without crossing
    // itself. The comb case takes the third entry of concaveOutlines(), so reordering that list
    // changes what is tested.
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true},
        {"straight-run point", {{0, 0}, {1, 0}, {2, 0}, {2, 1}}, true},
        {"comb", geometrytest::concaveOutlines()[2].points, true},
        {"bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, false},
        {"vertex touching an edge", {{0, 0}, {4, 0}, {4, 2}, {2, 0}, {0, 2}}, false},
        {"pinched at a shared vertex", {{0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}, {1, 1}}, false},
        {"spike folding back", {{0, 0}, {2, 0}, {1, 0}, {1, 1}}, false},
        {"repeated point", {{0, 0}, {1, 0}, {1, 0}, {0, 1}}, false},
        {"all collinear", {{0, 0}, {1, 0}, {2, 0}}, false},
        {"two points", {{0, 0}, {1, 0}}, false},
        {"nan", {{0, 0}, {1, 0}, {nan, 1}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that a reason from one case cannot leak into the next; it
        // must stay empty exactly when the outline is simple.
        std::string why;
        EXPECT_EQ(Polygon2D::isSimple(c.pts, &why), c.simple);
        EXPECT_EQ(why.empty(), c.simple) << why;
    }
}

TEST(Polygon2D, ConvexityAndPointContainment) {
    EXPECT_TRUE(Polygon2D::isConvex(geometrytest::regularPolygon(20, 1.f)));
    EXPECT_TRUE(Polygon2D::isConvex(geometrytest::reversed(geometrytest::regularPolygon(5, 1.f))));
    EXPECT_TRUE(Polygon2D::isConvex({{0, 0}, {1, 0}, {2, 0}, {2, 1}}));  // straight run allowed
    EXPECT_FALSE(Polygon2D::isConvex({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}));
    // A pentagram turns left at every corner but winds round twice.
    Outline pentagram;
    // Stepping by two visits the corners in the order 0, 2, 4, 1, 3, which draws the star.
    for (int i = 0; i < 5; ++i) pentagram.push_back(geometrytest::regularPolygon(5, 1.f)[size_t(i * 2 % 5)]);
    // Its turns add up to 720 degrees instead of 360, so looking only at the direction of each
    // turn would wrongly accept it.
    EXPECT_FALSE(Polygon2D::isConvex(pentagram));

    const Outline l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    EXPECT_TRUE(Polygon2D::containsPoint(l, {0.5f, 1.5f}));
    EXPECT_TRUE(Polygon2D::containsPoint(l, {1.5f, 0.5f}));
    EXPECT_FALSE(Polygon2D::containsPoint(l, {1.5f, 1.5f}));  // the missing corner
    EXPECT_FALSE(Polygon2D::containsPoint(l, {-0.1f, 0.5f}));
    EXPECT_FALSE(Polygon2D::containsPoint({}, {0, 0}));
}

TEST(Polygon2D, CleanedWeldsNearDuplicatesAndDropsStraightRuns) {
    // A square with a doubled corner, a near-duplicate, points along two edges and a closing
    // point equal to the first.
    const Outline messy{{0, 0},   {0, 0},   {0.5f, 0}, {1, 0},       {1, 0.000001f}, {1, 0.5f},
                        {1, 1},   {0.3f, 1}, {0, 1},   {0, 0.000001f}};
    // Of ten points, one exact repeat, two that lie 0.000001 from a corner and three on straight
    // edges go, leaving four. The near-duplicates are ten times closer than the 0.00001 tolerance.
    const Outline clean = Polygon2D::cleaned(messy, 1e-5f, 1e-5f);
    ASSERT_EQ(clean.size(), 4u);
    // Exact comparison is intended: surviving corners keep their input coordinates and order, and
    // are not averaged with the points welded to them.
    EXPECT_EQ(clean[0], Vec2(0, 0));
    EXPECT_EQ(clean[1], Vec2(1, 0));
    EXPECT_EQ(clean[2], Vec2(1, 1));
    EXPECT_EQ(clean[3], Vec2(0, 1));
    // Nothing but a line: fewer than 3 points come back.
    EXPECT_LT(Polygon2D::cleaned({{0, 0}, {1, 0}, {2, 0}, {3, 0}}).size(), 3u);
}

}  // namespace
