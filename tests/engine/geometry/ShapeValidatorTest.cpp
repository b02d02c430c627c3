/*
 * Runs ShapeValidator::check over outlines a Box2D polygon can and cannot take, and matches a
 * fragment of the reason text so that a refusal on the wrong grounds also fails. A second test
 * passes Limits to show that a caller's stricter values take effect while looser ones leave the
 * built-in bounds standing.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/geometry/ShapeValidator.h"
#include "TestOutlines.h"

namespace {

using engine::ShapeValidator;
using geometrytest::Outline;

TEST(ShapeValidator, RefusesEveryShapeBox2DCannotTakeAndSaysWhy) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Outline pts;
        const char* reason;  // part of the refusal text; empty: accepted
    };
    // Most refused shapes break one rule. The last one visits a pentagon's corners in steps of 144
    // degrees: every corner turns left, yet the path goes round twice, so a test of single corners
    // would accept it.
    const Case cases[] = {
        {"unit square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, ""},
        {"eight corners", geometrytest::regularPolygon(8, 1.f), ""},
        {"small but fine", {{0, 0}, {0.02f, 0}, {0.02f, 0.02f}, {0, 0.02f}}, ""},
        {"no points", {}, "fewer than 3"},
        {"two points", {{0, 0}, {1, 0}}, "fewer than 3"},
        {"nine corners", geometrytest::regularPolygon(9, 1.f), "more than 8"},
        {"nan", {{0, 0}, {1, 0}, {nan, 1}}, "non-finite"},
        {"infinite", {{0, 0}, {1, 0}, {0, inf}}, "non-finite"},
        {"clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, "clockwise"},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}}, "collinear"},
        {"long thin sliver", {{0, 0}, {10, 0}, {5, 0.000001f}}, "collinear"},
        {"tiny", {{0, 0}, {0.005f, 0}, {0.005f, 0.005f}, {0, 0.005f}}, "below minimum"},
        {"corners Box2D would weld", {{0, 0}, {1, 0}, {1.001f, 0.001f}, {1, 1}, {0, 1}}, "apart"},
        {"duplicate", {{0, 0}, {1, 0}, {1, 0}, {0, 1}}, "apart"},
        {"concave", {{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}}, "concave at vertex 3"},
        {"wound twice", {{1, 0}, {-0.809f, 0.588f}, {0.309f, -0.951f}, {0.309f, 0.951f}, {-0.809f, -0.588f}},
         "not convex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ShapeValidator::Result r = ShapeValidator::check(c.pts);
        EXPECT_EQ(r.ok(), std::string(c.reason).empty()) << r.reason;
        // Searching for an empty string succeeds at position 0, so accepted cases pass here and
        // are decided by the check above.
        EXPECT_NE(r.reason.find(c.reason), std::string::npos) << r.reason;
    }
}

TEST(ShapeValidator, LimitsCanTightenButNeverLoosenBox2DsOwn) {
    const Outline square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    ShapeValidator::Limits strict;
    // The square breaks both limits, with 4 corners against 3 and area 1 against 2. The corner
    // count is reported first; the area shows once the count limit is raised.
    strict.minArea = 2.f;
    strict.maxVertices = 3;
    EXPECT_NE(ShapeValidator::check(square, strict).reason.find("more than 3"), std::string::npos);
    strict.maxVertices = 8;
    EXPECT_NE(ShapeValidator::check(square, strict).reason.find("below minimum"), std::string::npos);

    // Asks for less than Box2D needs in all three limits, yet nine corners and two corners about
    // 0.0014 apart must still be refused.
    ShapeValidator::Limits loose;
    loose.maxVertices = 100;
    loose.minArea = 0.f;
    loose.minVertexDistance = 0.f;
    EXPECT_FALSE(ShapeValidator::check(geometrytest::regularPolygon(9, 1.f), loose));
    EXPECT_FALSE(ShapeValidator::check({{0, 0}, {1, 0}, {1.001f, 0.001f}, {1, 1}, {0, 1}}, loose));
    // Area 7.5e-7: above the collinear test, below the floor under any minimum.
    EXPECT_NE(ShapeValidator::check({{0, 0}, {1, 0}, {0.5f, 0.0000015f}}, loose).reason.find("below minimum"),
              std::string::npos);
}

}  // namespace
