#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "PlatformTestContent.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiator.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/geometry/Polygon2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/platform/EngineComponentTypes.h"
#include "engine/platform/PathTerrain.h"
#include "engine/platform/TerrainEdgeStrip.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/FrameStep.h"

using namespace engine;

namespace {

using testsupport::kFrame;
constexpr int kSharp = 4, kCircleCorner = 5;

class PathTerrainTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
        // Fill 8x8 px, edge 16x4 px: at an edge width of 0.4 one edge picture is 1.6 long.
        content.writePng("sprites/fill", 8, 8, [](int, int) { return SDL_Color{120, 90, 60, 255}; });
        content.writePng("sprites/edge", 16, 4, [](int, int) { return SDL_Color{40, 160, 40, 255}; });
        content.writeText("TerrainMaterials/Grass.json",
                          R"({"fillSprite": "sprites/fill", "fillTileMultiplier": 2,
                              "edgeSprite": "sprites/edge", "edgeWidth": 0.4})");
    }
    void TearDown() override { Log::setEcho(true); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.frame(kFrame);
    }
    PathTerrain& terrain(Vec2 at = {}) {
        GameObject& o = runtime.createObject("Ground");
        o.transform().setPosition(Vec3(at));
        return o.addComponent<PathTerrain>();
    }
    // A 4 x 2 block, counter-clockwise from the lower-left corner; the two upper corners
    // rounded with the given radius (sharp when 0).
    static void block(PathTerrain& t, float topRadius) {
        t.clearPoints();
        t.addPoint({0.f, 0.f}, kSharp);
        t.addPoint({4.f, 0.f}, kSharp);
        t.addPoint({4.f, 2.f}, topRadius > 0.f ? kCircleCorner : kSharp, PathTerrainPoint::kNoOverride, topRadius);
        t.addPoint({0.f, 2.f}, topRadius > 0.f ? kCircleCorner : kSharp, PathTerrainPoint::kNoOverride, topRadius);
    }
    // A 0.5 box dropped from (x, y); returns it after `seconds` of frames.
    GameObject& dropBox(float x, float y) {
        GameObject& box = runtime.createObject("Box");
        box.transform().setPosition({x, y, 0.f});
        box.addComponent<RigidBody2D>();
        box.addComponent<BoxCollider2D>().setSize({0.5f, 0.5f});
        return box;
    }

    platformtest::TestContent content;
    Runtime runtime;
};

double triangleArea(const std::vector<Vec2>& v, const std::vector<int>& idx) {
    double sum = 0.0;
    for (size_t t = 0; t + 2 < idx.size(); t += 3)
        sum += std::abs(Polygon2D::orient(v[size_t(idx[t])], v[size_t(idx[t + 1])], v[size_t(idx[t + 2])])) * 0.5;
    return sum;
}

TEST_F(PathTerrainTest, RoundedClosedPathGivesMatchingMeshAndColliderABoxRestsOn) {
    PathTerrain& ground = terrain({-2.f, -2.f});
    block(ground, 0.5f);
    ground.setMaterial("Grass");
    ASSERT_TRUE(ground.rebuild());

    // The rounded corners are sampled: the outline passes inside the corner point, on the arc.
    const std::vector<Vec2>& outline = ground.outline();
    EXPECT_GT(outline.size(), 8u);
    for (Vec2 p : outline) EXPECT_GT(Vec2::distance(p, {4.f, 2.f}), 0.2f);
    // Each quarter arc is four chords: the corner loses r^2 less the inscribed sector.
    const double inscribedSector = 0.5 * 0.25 * 4.0 * std::sin(3.14159265358979 / 8.0);
    const double roundedArea = 8.0 - 2.0 * (0.25 - inscribedSector);
    EXPECT_NEAR(Polygon2D::area(outline), roundedArea, 1e-4);

    // The fill covers exactly the outline, tiled with the material's picture.
    auto* fill = ground.gameObject().getComponent<MeshRenderer>();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->vertices(), outline);
    EXPECT_NEAR(triangleArea(fill->vertices(), fill->triangles()), roundedArea, 1e-3);
    EXPECT_EQ(fill->sprite().name, "sprites/fill");
    EXPECT_TRUE(fill->tiled());
    EXPECT_GT(fill->preparedTriangleCount(), fill->triangles().size() / 3);  // split at tile cells

    // The collider is the same outline, accepted by Box2D, where the mesh is.
    auto* collider = ground.gameObject().getComponent<PolygonCollider2D>();
    ASSERT_NE(collider, nullptr);
    ASSERT_TRUE(collider->isBuilt());
    Vec2 lo, hi;
    ASSERT_TRUE(collider->bounds(lo, hi));
    EXPECT_NEAR(lo.x, -2.f, 0.02f);
    EXPECT_NEAR(lo.y, -2.f, 0.02f);
    EXPECT_NEAR(hi.x, 2.f, 0.02f);
    EXPECT_NEAR(hi.y, 0.f, 0.02f);

    GameObject& box = dropBox(0.f, 3.f);
    frames(150);
    EXPECT_NEAR(box.transform().position().y, 0.25f, 0.03f);
    EXPECT_NEAR(box.getComponent<RigidBody2D>()->velocity().length(), 0.f, 0.05f);
    EXPECT_TRUE(Log::lines().empty()) << Log::lines().front();
}

struct RefusedPath {
    const char* name;
    std::vector<Vec2> points;
};

TEST_F(PathTerrainTest, PathThatCannotBeBuiltKeepsThePreviousShapeWithOneLogLine) {
    const RefusedPath cases[] = {
        {"crossing itself", {{0.f, 0.f}, {4.f, 2.f}, {4.f, 0.f}, {0.f, 2.f}}},
        {"two points", {{0.f, 0.f}, {4.f, 0.f}}},
        {"no area", {{0.f, 0.f}, {2.f, 0.f}, {4.f, 0.f}}},
    };
    PathTerrain& ground = terrain({-2.f, -2.f});
    block(ground, 0.f);
    ground.setMaterial("Grass");
    ASSERT_TRUE(ground.rebuild());
    const std::vector<Vec2> before = ground.outline();
    auto* fill = ground.gameObject().getComponent<MeshRenderer>();
    auto* collider = ground.gameObject().getComponent<PolygonCollider2D>();
    const size_t edgeVertices = ground.edgeObject()->getComponent<MeshRenderer>()->vertices().size();

    for (const RefusedPath& c : cases) {
        SCOPED_TRACE(c.name);
        ground.clearPoints();
        for (Vec2 p : c.points) ground.addPoint(p, kSharp);
        Log::clear();
        EXPECT_FALSE(ground.rebuild());
        ASSERT_EQ(Log::lines().size(), 1u);
        EXPECT_NE(Log::lines()[0].find("/Ground"), std::string::npos) << Log::lines()[0];
        EXPECT_EQ(ground.outline(), before);
        EXPECT_EQ(fill->vertices(), before);
        EXPECT_EQ(ground.edgeObject()->getComponent<MeshRenderer>()->vertices().size(), edgeVertices);
        Vec2 lo, hi;
        ASSERT_TRUE(collider->bounds(lo, hi));
        EXPECT_NEAR(hi.y, 0.f, 0.02f);
    }
    // Still solid: a box lands on the shape built first.
    GameObject& box = dropBox(0.f, 2.f);
    frames(120);
    EXPECT_NEAR(box.transform().position().y, 0.25f, 0.03f);
}

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float t = std::clamp(Vec2::dot(p - a, ab) / ab.sqrLength(), 0.f, 1.f);
    return Vec2::distance(p, a + ab * t);
}

// Which sides of the sharp 4 x 2 block carry edge art: the quads of the band, each put
// to the side it lies closest to (0 bottom, 1 right, 2 top, 3 left).
std::multiset<int> bandSides(const MeshRenderer& band) {
    const Vec2 c[] = {{0.f, 0.f}, {4.f, 0.f}, {4.f, 2.f}, {0.f, 2.f}};
    std::multiset<int> sides;
    const auto& v = band.vertices();
    for (size_t q = 0; q + 3 < v.size(); q += 4) {
        const Vec2 centre = (v[q] + v[q + 1] + v[q + 2] + v[q + 3]) * 0.25f;
        int best = 0;
        for (int side = 1; side < 4; ++side)
            if (distanceToSegment(centre, c[side], c[(side + 1) % 4]) <
                distanceToSegment(centre, c[best], c[(best + 1) % 4]))
                best = side;
        sides.insert(best);
    }
    return sides;
}

TEST_F(PathTerrainTest, EdgeArtFollowsUpwardSegmentsAndDirectionOverrides) {
    struct Case {
        const char* name;
        int directions[4];        // per point; each covers the side that starts at it
        std::multiset<int> sides; // quads per side: the top (4 long) takes 3 pictures of 1.6
    };
    const int none = PathTerrainPoint::kNoOverride;
    const Case cases[] = {
        {"by slope: the top only", {none, none, none, none}, {2, 2, 2}},
        {"right side forced to top", {none, PathTerrainPoint::kTop, none, none}, {1, 1, 2, 2, 2}},
        {"top side set as bottom", {none, none, PathTerrainPoint::kBottom, none}, {}},
        {"left side forced, top as left", {none, none, PathTerrainPoint::kLeft, PathTerrainPoint::kTop}, {3, 3}},
    };
    PathTerrain& ground = terrain();
    ground.setMaterial("Grass");
    const Vec2 corners[] = {{0.f, 0.f}, {4.f, 0.f}, {4.f, 2.f}, {0.f, 2.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ground.clearPoints();
        for (int i = 0; i < 4; ++i) ground.addPoint(corners[i], kSharp, c.directions[i], 0.f);
        ASSERT_TRUE(ground.rebuild());
        auto* band = ground.edgeObject()->getComponent<MeshRenderer>();
        EXPECT_EQ(bandSides(*band), c.sides);
        EXPECT_EQ(band->sprite().name, "sprites/edge");
    }
    EXPECT_EQ(ground.gameObject().childCount(), 1u);  // the band's child is made once
}

TEST_F(PathTerrainTest, EdgeBandIsCentredOnTheOutlineAndRepeatsItsPictureAlongIt) {
    PathTerrain& ground = terrain();
    block(ground, 0.f);
    ground.setMaterial("Grass");
    ASSERT_TRUE(ground.rebuild());
    auto* band = ground.edgeObject()->getComponent<MeshRenderer>();
    // The top runs from (4, 2) to (0, 2) (the outline is counter-clockwise): three pieces,
    // cut 1.6 and 3.2 along it, at x = 2.4 and 0.8; the band is 0.4 wide about y = 2.
    std::vector<float> xs;
    for (Vec2 p : band->vertices()) {
        EXPECT_TRUE(std::abs(p.y - 2.2f) < 1e-4f || std::abs(p.y - 1.8f) < 1e-4f) << p.y;
        xs.push_back(p.x);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end(), [](float a, float b) { return std::abs(a - b) < 1e-4f; }), xs.end());
    ASSERT_EQ(xs.size(), 4u);
    EXPECT_NEAR(xs[1], 0.8f, 1e-4f);
    EXPECT_NEAR(xs[2], 2.4f, 1e-4f);

    // The same strip as built: u runs 0..1 per picture (the last piece half of one), and
    // the picture's top row (v = 0) lies on the outer side, above the outline.
    const std::vector<Vec2>& outline = ground.outline();
    std::vector<bool> edged(outline.size(), false);
    edged[2] = true;  // the top side, (4, 2) to (0, 2)
    TerrainEdgeStrip::Mesh strip = TerrainEdgeStrip::build(outline, true, edged, 0.4f, 1.6f);
    ASSERT_EQ(strip.vertices, band->vertices());
    ASSERT_EQ(strip.uvs.size(), 12u);
    for (size_t i = 0; i < strip.uvs.size(); ++i) {
        EXPECT_NEAR(strip.uvs[i].y, strip.vertices[i].y > 2.f ? 0.f : 1.f, 1e-6f);
        EXPECT_GE(strip.uvs[i].x, 0.f);
        EXPECT_LE(strip.uvs[i].x, 1.f);
    }
    EXPECT_NEAR(strip.uvs[8].x, 0.f, 1e-4f);  // the last piece starts a new picture ...
    EXPECT_NEAR(strip.uvs[9].x, 0.5f, 1e-4f); // ... and shows half of it
}

TEST_F(PathTerrainTest, MissingOrUnsafeMaterialDrawsFlatWithOneLogLine) {
    for (const char* name : {"Lava", "../Grass", ""}) {
        SCOPED_TRACE(name);
        PathTerrain& ground = terrain();
        block(ground, 0.f);
        Log::clear();
        ground.setMaterial(name);
        EXPECT_EQ(Log::lines().size(), 1u);
        EXPECT_TRUE(ground.material().fallback);
        EXPECT_EQ(ground.materialName(), name);
        ASSERT_TRUE(ground.rebuild());
        auto* fill = ground.gameObject().getComponent<MeshRenderer>();
        EXPECT_TRUE(fill->sprite().empty());
        EXPECT_EQ(fill->color, TerrainMaterial::kFallbackFill);
        EXPECT_TRUE(ground.gameObject().getComponent<PolygonCollider2D>()->isBuilt());
        EXPECT_EQ(ground.edgeObject(), nullptr);  // a flat material has no band
        runtime.destroyNow(ground.gameObject());
    }
}

TEST_F(PathTerrainTest, BadMaterialValuesAreLoggedAndKeepTheirDefaults) {
    content.writeText("TerrainMaterials/Odd.json",
                      R"({"fillSprite": 3, "fillTileMultiplier": -1, "edgeColor": "#00ff00", "shine": true})");
    TerrainMaterial m = TerrainMaterial::load("Odd");
    EXPECT_FALSE(m.fallback);
    EXPECT_TRUE(m.fillSprite.empty());
    EXPECT_EQ(m.fillTileMultiplier, 1.f);
    EXPECT_EQ(m.edgeColor, Color::fromBytes(0, 255, 0));
    ASSERT_EQ(Log::lines().size(), 3u);
    EXPECT_NE(Log::lines()[0].find("TerrainMaterials/Odd.json"), std::string::npos) << Log::lines()[0];

    content.writeText("TerrainMaterials/Broken.json", "{\"fillSprite\": ");
    Log::clear();
    EXPECT_TRUE(TerrainMaterial::load("Broken").fallback);
    EXPECT_EQ(Log::lines().size(), 1u);
}

TEST_F(PathTerrainTest, PointsReadBackInOrderAsTheLevelWriterWantsThem) {
    PathTerrain& ground = terrain();
    ground.addPoint({0.f, 0.f}, 4, 100, 0.5f);
    ground.addPoint({3.f, 0.f}, 5, 0, 0.25f);
    ground.addPoint({3.f, 3.f}, 2, 3, 0.f);
    ground.insertPoint(1, {1.f, -1.f}, 0, 1, 1.5f);
    ground.insertPoint(99, {0.f, 3.f}, 1, 2, 0.75f);  // past the end: appended
    EXPECT_EQ(ground.pointPositions(),
              (std::vector<Vec2>{{0.f, 0.f}, {1.f, -1.f}, {3.f, 0.f}, {3.f, 3.f}, {0.f, 3.f}}));
    EXPECT_EQ(ground.pointTypes(), (std::vector<int>{4, 0, 5, 2, 1}));
    EXPECT_EQ(ground.pointDirections(), (std::vector<int>{100, 1, 0, 3, 2}));
    EXPECT_EQ(ground.pointRadii(), (std::vector<float>{0.5f, 1.5f, 0.25f, 0.f, 0.75f}));
    EXPECT_TRUE(Log::lines().empty());

    // Bad values are logged at the door: an unknown type is stored sharp, a bad radius 0,
    // a point that is not finite not at all.
    ground.addPoint({1.f, 4.f}, 9, 100, -2.f);
    ground.addPoint({NAN, 1.f});
    EXPECT_EQ(Log::lines().size(), 3u);
    EXPECT_EQ(ground.pointCount(), 6u);
    EXPECT_EQ(ground.pointTypes().back(), kSharp);
    EXPECT_EQ(ground.pointRadii().back(), 0.f);
    ground.clearPoints();
    EXPECT_EQ(ground.pointCount(), 0u);
}

TEST_F(PathTerrainTest, OpenPathIsAnEdgeColliderWithoutFill) {
    GameObject& o = runtime.createObject("Slope");
    o.addComponent<MeshRenderer>();  // a template's renderer: left empty for an open path
    PathTerrain& ground = o.addComponent<PathTerrain>();
    ground.closed = false;
    ground.setMaterial("Grass");
    ground.addPoint({-3.f, 0.f});
    ground.addPoint({0.f, 0.f});
    ground.addPoint({3.f, 0.f});
    ASSERT_TRUE(ground.rebuild());
    EXPECT_TRUE(o.getComponent<MeshRenderer>()->vertices().empty());
    EXPECT_EQ(o.getComponent<PolygonCollider2D>(), nullptr);
    auto* edge = o.getComponent<EdgeCollider2D>();
    ASSERT_NE(edge, nullptr);
    EXPECT_TRUE(edge->isBuilt());
    EXPECT_FALSE(ground.edgeObject()->getComponent<MeshRenderer>()->vertices().empty());

    GameObject& box = dropBox(1.f, 2.f);
    frames(120);
    EXPECT_NEAR(box.transform().position().y, 0.25f, 0.03f);
}

TEST_F(PathTerrainTest, TemplatePointsAreBuiltAtStartUnlessALoaderRebuiltFirst) {
    ComponentRegistry registry;
    EngineComponentTypes::registerAll(registry);
    TemplateLibrary library(registry);
    std::vector<std::string> errors;
    auto def = library.parse("Hill", "Hill.json", R"({
      "name": "Hill",
      "components": [{"type": "PathTerrain", "material": "Grass", "points": [
        {"position": [0, 0]}, {"position": [4, 0]},
        {"position": [4, 2], "type": 5, "radius": 0.5}, {"position": [0, 2], "type": 5, "direction": 0}]}]
    })", errors);
    ASSERT_TRUE(def) << (errors.empty() ? "" : errors.front());

    GameObject* hill = Instantiator::instantiate(runtime, *def);
    auto* ground = hill->getComponent<PathTerrain>();
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->pointTypes(), (std::vector<int>{4, 4, 5, 5}));
    EXPECT_EQ(ground->pointDirections(), (std::vector<int>{100, 100, 100, 0}));
    EXPECT_EQ(ground->pointRadii(), (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(ground->materialName(), "Grass");
    EXPECT_FALSE(ground->isBuilt());
    frames(1);
    EXPECT_TRUE(ground->isBuilt());
    EXPECT_TRUE(hill->getComponent<PolygonCollider2D>()->isBuilt());

    // Set up and rebuilt by a loader before its first frame: start leaves it as it is.
    GameObject* loaded = Instantiator::instantiate(runtime, *def);
    auto* terrain = loaded->getComponent<PathTerrain>();
    block(*terrain, 0.f);
    ASSERT_TRUE(terrain->rebuild());
    const std::vector<Vec2> shape = terrain->outline();
    terrain->points[2].position = {4.f, 5.f};  // a change nobody rebuilt
    frames(1);
    EXPECT_EQ(terrain->outline(), shape);
}

}  // namespace
