/*
 * Checks ear clipping by the properties of its result, not by a fixed list of triangles, so a
 * different but correct choice of ears still passes. Good outlines, listed and generated, go
 * through expectTriangulates, which maps the returned indices back to points and measures the
 * triangles with Polygon2D. The other tests cover repeated points, whose indices must not appear,
 * and input that cannot be filled, which must give an error and no triangles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/geometry/EarClipping.h"
#include "engine/geometry/Polygon2D.h"
#include "TestOutlines.h"

namespace {

using engine::EarClipping;
using engine::Polygon2D;
using engine::Vec2;
using geometrytest::Outline;

// A triangulation is right when it has n - 2 counter-clockwise triangles of real area whose
// areas add up to the outline's and whose centroids all lie inside it: overlapping or
// outside triangles would break the sum or the containment.
void expectTriangulates(const Outline& pts, double area) {
    // Pass only outlines without repeated points: a skipped repeat lowers the triangle count below
    // the n - 2 expected here.
    const EarClipping::Result r = EarClipping::triangulate(pts);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.triangles.size(), pts.size() - 2);
    double sum = 0.0;
    for (const auto& t : r.triangles) {
        // Triangles hold indices into the caller's points in their given order. The signed area
        // must be positive even when the outline itself runs clockwise.
        const Outline tri{pts[size_t(t[0])], pts[size_t(t[1])], pts[size_t(t[2])]};
        const double a = Polygon2D::signedArea(tri);
        EXPECT_GT(a, 0.0) << "triangle " << t[0] << " " << t[1] << " " << t[2];
        EXPECT_TRUE(Polygon2D::containsPoint(pts, Polygon2D::centroid(tri)));
        sum += a;
    }
    EXPECT_NEAR(sum, area, 1e-4 * area);
}

TEST(EarClipping, ConcaveOutlinesOfEitherWindingFillExactly) {
    for (const auto& shape : geometrytest::concaveOutlines()) {
        SCOPED_TRACE(shape.name);
        expectTriangulates(shape.points, shape.area);
        expectTriangulates(geometrytest::reversed(shape.points), shape.area);
    }
    // Generated outlines have no listed area, so here the triangles are held against
    // Polygon2D::area instead.
    geometrytest::OutlineGenerator gen(11);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("generated " + std::to_string(i));
        const Outline spiral = gen.spiral(40, 1.f);
        expectTriangulates(spiral, Polygon2D::area(spiral));
        const Outline comb = gen.comb(8, 1.f);
        expectTriangulates(comb, Polygon2D::area(comb));
    }
}

TEST(EarClipping, TriangleGivesItselfAndRepeatsAreSkipped) {
    const EarClipping::Result tri = EarClipping::triangulate({{0, 0}, {1, 0}, {0, 1}});
    ASSERT_TRUE(tri.ok());
    ASSERT_EQ(tri.triangles.size(), 1u);

    // A closing point equal to the first, and a doubled corner: their indices stay out.
    const Outline square{{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    const EarClipping::Result r = EarClipping::triangulate(square);
    ASSERT_TRUE(r.ok()) << r.error;
    // Six entries hold four distinct corners, so 4 - 2 = 2 triangles. Indices 2 and 5 are the
    // later copies of 1 and 0: the first of equal points is the one used.
    EXPECT_EQ(r.triangles.size(), 2u);
    for (const auto& t : r.triangles)
        for (int index : t) EXPECT_TRUE(index != 2 && index != 5) << index;
}

TEST(EarClipping, DegenerateInputGivesNoTrianglesAndAReason) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Outline pts;
    };
    // Four equal points pass a bare count of three but form no corner. The bow tie's edges cross
    // at (0.5, 0.5), and its two halves cancel to a signed area of 0. In the last case nothing
    // crosses: the corner (2, 0) merely lies on the bottom edge.
    const Case cases[] = {
        {"empty", {}},
        {"two points", {{0, 0}, {1, 1}}},
        {"all one point", {{1, 1}, {1, 1}, {1, 1}, {1, 1}}},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"nan", {{0, 0}, {1, 0}, {nan, 1}}},
        {"infinite", {{0, 0}, {inf, 0}, {0, 1}}},
        {"bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}},
        {"touching itself", {{0, 0}, {4, 0}, {4, 2}, {2, 0}, {0, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EarClipping::Result r = EarClipping::triangulate(c.pts);
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.error.empty());
        // A failure must not leave a partial fill behind for a caller to draw.
        EXPECT_TRUE(r.triangles.empty());
    }
}

}  // namespace
