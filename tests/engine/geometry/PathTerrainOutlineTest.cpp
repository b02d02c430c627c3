#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "Box2DProbe.h"
#include "engine/core/Log.h"
#include "engine/geometry/PathTerrainOutline.h"
#include "engine/geometry/Polygon2D.h"
#include "engine/geometry/ShapeValidator.h"

namespace {

using engine::Log;
using engine::Polygon2D;
using engine::ShapeValidator;
using engine::Vec2;
using Path = engine::PathTerrainOutline;
using PointType = Path::PointType;

bool logged(const std::string& part) {
    for (const auto& line : Log::lines())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

class PathTerrainOutlineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
    }
    void TearDown() override { Log::setEcho(true); }

    // A 2 x 2 square centred on the origin, every corner rounded to `radius`.
    static std::vector<Path::ControlPoint> roundedSquare(float radius) {
        std::vector<Path::ControlPoint> pts;
        for (Vec2 p : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}})
            pts.push_back({p, PointType::CircleCorner, 100, radius});
        return pts;
    }
};

// Area of the 2 x 2 square whose corners are rounded to r, each quarter arc drawn as k chords.
double roundedSquareArea(double r, int k) {
    const double theta = std::numbers::pi / 2.0 / k;
    return 4.0 - (4.0 - std::numbers::pi) * r * r - 4.0 * k * (r * r / 2.0) * (theta - std::sin(theta));
}

TEST_F(PathTerrainOutlineTest, RoundedClosedPathGivesMeshAndCollidersBox2DAccepts) {
    Path::Settings settings;
    settings.arcSegmentsPer90 = 6;
    settings.textureScale = 0.5f;
    // Counter-clockwise (every corner a left turn) and clockwise (every one a right turn).
    for (bool clockwise : {false, true}) {
        SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
        std::vector<Path::ControlPoint> pts = roundedSquare(0.5f);
        if (clockwise) std::reverse(pts.begin(), pts.end());
        const Path::Result r = Path::build(pts, settings);
        ASSERT_TRUE(r.ok()) << r.error;

        // The fillets are arcs of the right radius: the area is the square's less the corners'.
        EXPECT_EQ(r.outline.size(), 4u * 7u);
        const double area = roundedSquareArea(0.5, 6);
        EXPECT_NEAR(Polygon2D::area(r.outline), area, 1e-5);

        // Mesh: the outline's points, textured in local units, filled without gaps or overlaps.
        ASSERT_EQ(r.mesh.vertices.size(), r.outline.size());
        ASSERT_EQ(r.mesh.uvs.size(), r.outline.size());
        for (size_t i = 0; i < r.mesh.vertices.size(); ++i) EXPECT_EQ(r.mesh.uvs[i], r.mesh.vertices[i] * 0.5f);
        ASSERT_EQ(r.mesh.indices.size(), (r.outline.size() - 2) * 3);
        double meshArea = 0.0;
        for (size_t t = 0; t < r.mesh.indices.size(); t += 3) {
            const double a = Polygon2D::signedArea({r.mesh.vertices[size_t(r.mesh.indices[t])],
                                                    r.mesh.vertices[size_t(r.mesh.indices[t + 1])],
                                                    r.mesh.vertices[size_t(r.mesh.indices[t + 2])]});
            EXPECT_GT(a, 0.0);  // counter-clockwise whatever the path's winding
            meshArea += a;
        }
        EXPECT_NEAR(meshArea, area, 1e-5);

        // Colliders: valid pieces covering the same area, which a real Box2D world takes; a box
        // dropped onto them comes to rest on the top edge (y = 1).
        ASSERT_FALSE(r.colliders.empty());
        double colliderArea = 0.0;
        for (const auto& piece : r.colliders) {
            EXPECT_TRUE(ShapeValidator::check(piece)) << ShapeValidator::check(piece).reason;
            colliderArea += Polygon2D::area(piece);
        }
        EXPECT_NEAR(colliderArea, area, 1e-4);
        geometrytest::Box2DProbe probe;
        probe.addBody(r.colliders, b2_staticBody);
        b2Body* box = probe.addBox({0.f, 3.f}, {0.2f, 0.2f}, b2_dynamicBody);
        probe.step(150);
        EXPECT_NEAR(box->GetPosition().y, 1.2f, 0.03f);  // plus Box2D's polygon skins
        EXPECT_NEAR(box->GetPosition().x, 0.f, 0.01f);
    }
}

TEST_F(PathTerrainOutlineTest, EveryPointTypeTogetherStaysSimpleAndValid) {
    // Sharp, rounded with a radius far too large for its edges (it shrinks), smooth points
    // of all four kinds and a rounded corner of radius 0 (sharp), clockwise.
    const std::vector<Path::ControlPoint> pts{
        {{0, 0}, PointType::Sharp, 0, 0.f},         {{0, 3}, PointType::CircleCorner, 1, 5.f},
        {{2, 4}, PointType::Free, 2, 0.f},          {{4, 3}, PointType::Locked, 3, 0.f},
        {{6, 4}, PointType::Auto, 4, 0.f},          {{8, 3}, PointType::AutoSymmetric, 5, 0.f},
        {{8, 0}, PointType::CircleCorner, 6, 0.f},  {{4, 1}, PointType::CircleCorner, 7, 0.3f},
    };
    const Path::Result r = Path::build(pts);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(Polygon2D::isSimple(r.outline));
    EXPECT_GT(r.outline.size(), pts.size() + 20);
    for (const auto& piece : r.colliders) EXPECT_TRUE(ShapeValidator::check(piece));
    double colliderArea = 0.0;
    for (const auto& piece : r.colliders) colliderArea += Polygon2D::area(piece);
    EXPECT_NEAR(colliderArea, Polygon2D::area(r.outline), 1e-3 * Polygon2D::area(r.outline));
    geometrytest::Box2DProbe probe;
    probe.addBody(r.colliders, b2_staticBody);

    // The curve passes through each smooth point, and the sharp corners stay where they are.
    for (size_t i : {size_t(0), size_t(2), size_t(3), size_t(4), size_t(5), size_t(6)}) {
        bool found = false;
        for (Vec2 p : r.outline) found = found || Vec2::distance(p, pts[i].position) < 1e-4f;
        EXPECT_TRUE(found) << "control point " << i;
    }
    // The oversized radius took half the shorter edge (sqrt 5 long) and no more: the corner
    // point is gone and the fillet starts that far down the left edge.
    for (Vec2 p : r.outline) EXPECT_GT(Vec2::distance(p, pts[1].position), 0.1f);
    const Vec2 filletStart{0.f, 3.f - 0.5f * std::sqrt(5.f)};
    bool found = false;
    for (Vec2 p : r.outline) found = found || Vec2::distance(p, filletStart) < 1e-4f;
    EXPECT_TRUE(found);
}

TEST_F(PathTerrainOutlineTest, SegmentsCarryTheDirectionOfTheirControlPoint) {
    std::vector<Path::ControlPoint> pts = roundedSquare(0.f);
    for (int i = 0; i < 4; ++i) pts[size_t(i)].direction = 10 + i;
    pts[2].radius = 0.4f;  // an arc: all of its segments belong to point 2
    Path::Settings settings;
    settings.arcSegmentsPer90 = 3;
    const Path::Result r = Path::build(pts, settings);
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.outline.size(), 3u + 4u);
    ASSERT_EQ(r.segmentDirection.size(), r.outline.size());
    EXPECT_EQ(r.segmentDirection, (std::vector<int>{10, 11, 12, 12, 12, 12, 13}));
}

TEST_F(PathTerrainOutlineTest, OpenPathGivesOnlyAChain) {
    Path::Settings settings;
    settings.closed = false;
    const std::vector<Path::ControlPoint> pts{{{0, 0}, PointType::CircleCorner, 1, 1.f},
                                              {{2, 0}, PointType::CircleCorner, 2, 0.5f},
                                              {{2, 2}, PointType::Auto, 3, 0.f},
                                              {{4, 2}, PointType::Sharp, 4, 0.f}};
    const Path::Result r = Path::build(pts, settings);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.mesh.indices.empty());
    EXPECT_TRUE(r.colliders.empty());
    EXPECT_EQ(r.edgeChain, r.outline);
    EXPECT_EQ(r.segmentDirection.size(), r.outline.size() - 1);
    // The ends are plain points even when typed as rounded corners.
    EXPECT_EQ(r.outline.front(), Vec2(0, 0));
    EXPECT_EQ(r.outline.back(), Vec2(4, 2));
    EXPECT_GT(r.outline.size(), 6u);
}

TEST_F(PathTerrainOutlineTest, BadPathsAreRefusedWithALogLine) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<Path::ControlPoint> pts;
        const char* reason;
    };
    const Case cases[] = {
        {"two points", {{{0, 0}}, {{1, 0}}}, "needs 3 points"},
        {"nan", {{{0, 0}}, {{1, 0}}, {{nan, 1}}}, "not finite"},
        {"crossing itself", {{{0, 0}}, {{1, 1}}, {{1, 0}}, {{0, 1}}}, "cannot be filled"},
        {"all on a line", {{{0, 0}}, {{1, 0}}, {{2, 0}}}, "cannot be filled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::clear();
        const Path::Result r = Path::build(c.pts);
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
        EXPECT_TRUE(r.mesh.indices.empty());
        EXPECT_TRUE(r.colliders.empty());
        EXPECT_TRUE(logged(c.reason));
    }

    // A bad radius is only a content slip: logged and read as a sharp corner.
    Log::clear();
    std::vector<Path::ControlPoint> pts = roundedSquare(0.f);
    pts[1].radius = -2.f;
    pts[2].radius = nan;
    const Path::Result r = Path::build(pts);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.outline.size(), 4u);
    EXPECT_TRUE(logged("point 1 has a bad radius"));
    EXPECT_TRUE(logged("point 2 has a bad radius"));
}

TEST_F(PathTerrainOutlineTest, StoredPointTypeNumbers) {
    EXPECT_EQ(Path::pointTypeFromInt(0), PointType::Free);
    EXPECT_EQ(Path::pointTypeFromInt(3), PointType::AutoSymmetric);
    EXPECT_EQ(Path::pointTypeFromInt(4), PointType::Sharp);
    EXPECT_EQ(Path::pointTypeFromInt(5), PointType::CircleCorner);
    EXPECT_EQ(Path::pointTypeFromInt(9), PointType::Sharp);
    EXPECT_TRUE(logged("unknown point type 9"));
    EXPECT_EQ(Path::pointTypeFromInt(-1), PointType::Sharp);
}

}  // namespace
