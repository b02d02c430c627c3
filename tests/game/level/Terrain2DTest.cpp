/*
 * Puts a terrain component on a real scene object, gives it outlines and checks what refresh()
 * leaves in the mesh and the collider beside it. Each terrain test assigns the nodes first and
 * calls refresh() next, then reads both results with no frame run in between. Mesh sizes are index
 * counts, three to a triangle. The material list is tested apart from this, as a plain lookup from
 * name to index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/MatarialControl.h"
#include "game/level/Terrain2D.h"

using namespace game;

namespace {
// The terrain is added last, when the mesh renderer and collider are already on the object. The
// members only point into the runtime's object, so the runtime has to outlive this struct.
struct TerrainObject {
    explicit TerrainObject(engine::Runtime& rt) : object(rt.createObject("Terrain")) {
        mesh = &object.addComponent<engine::MeshRenderer>();
        collider = &object.addComponent<engine::PolygonCollider2D>();
        terrain = &object.addComponent<Terrain2D>();
    }
    engine::GameObject& object;
    engine::MeshRenderer* mesh;
    engine::PolygonCollider2D* collider;
    Terrain2D* terrain;
};
}  // namespace

TEST(Terrain2D, OutlineBecomesMeshAndColliderInEitherWinding) {
    engine::Runtime runtime;
    TerrainObject t(runtime);
    t.terrain->nodes = {{0, 0, 0}, {2, 0, 0}, {1, 1.5f, 0}};
    t.terrain->refresh();
    EXPECT_EQ(t.mesh->triangles().size(), 3u);  // one triangle
    EXPECT_EQ(t.collider->points.size(), 3u);

    // A concave outline, clockwise: n - 2 triangles, the same points as the collider path.
    t.terrain->nodes = {{0, 0, 0}, {0, 3, 0}, {1, 1, 0}, {3, 3, 0}, {3, 0, 0}};
    t.terrain->refresh();
    EXPECT_EQ(t.mesh->triangles().size(), 9u);
    ASSERT_EQ(t.mesh->vertices().size(), 5u);
    // Shows that the clockwise outline keeps its node order: node 3 is (3, 3), while in reversed
    // order index 3 would be (0, 3) with x = 0.
    EXPECT_FLOAT_EQ(t.mesh->vertices()[3].x, 3.f);
    EXPECT_EQ(t.collider->points.size(), 5u);
}

TEST(Terrain2D, TooFewOrBrokenNodesKeepThePreviousShape) {
    engine::Log::setEcho(false);
    engine::Runtime runtime;
    TerrainObject t(runtime);
    t.terrain->nodes = {{0, 0, 0}, {2, 0, 0}, {1, 1.5f, 0}};
    t.terrain->refresh();
    // Two nodes enclose no area, so the three collider points must be those of the triangle
    // before.
    t.terrain->nodes = {{0, 0, 0}, {5, 5, 0}};
    t.terrain->refresh();
    EXPECT_EQ(t.collider->points.size(), 3u);
    // The edges (0,0)-(2,2) and (2,0)-(0,2) cross at (1, 1). Four nodes pass a mere count check,
    // and accepting them would leave four collider points.
    t.terrain->nodes = {{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}};  // a bow tie
    t.terrain->refresh();
    EXPECT_EQ(t.collider->points.size(), 3u);
    EXPECT_EQ(t.mesh->triangles().size(), 3u);
    engine::Log::setEcho(true);
}

TEST(MatarialControl, GetIndexIgnoresTheInstanceSuffix) {
    MatarialControl control;
    EXPECT_EQ(control.GetIndex("Grass"), 0);  // empty list
    control.Materials = {"Rock", "Grass", "Sand (Instance)"};
    EXPECT_EQ(control.GetIndex("Grass"), 1);
    EXPECT_EQ(control.GetIndex("Grass (Instance)"), 1);
    EXPECT_EQ(control.GetIndex("Sand"), 2);
    // A miss gives 0, the same as a match on "Rock", so the index alone cannot tell them apart.
    EXPECT_EQ(control.GetIndex("Snow"), 0);
}

TEST(Terrain2D, ConcaveOutlinesTriangulateToTheirAreaInEitherWinding) {
    // Area of the mesh's triangles, from the vertices the mesh holds.
    auto meshArea = [](const engine::MeshRenderer& mesh) {
        double total = 0;
        const auto& v = mesh.vertices();
        const auto& t = mesh.triangles();
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            engine::Vec2 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
            // Half the cross product, made positive per triangle so that opposite windings cannot
            // cancel out.
            total += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0;
        }
        return total;
    };
    struct Case {
        const char* name;
        std::vector<engine::Vec3> outline;
        double area;
    };
    // L is a 3 x 1 base plus a 1 x 2 upright: 3 + 2 = 5. The comb is a 5 x 1 base with three teeth
    // of 1 x 2: 11.
    const std::vector<Case> cases = {
        {"L", {{0, 0, 0}, {3, 0, 0}, {3, 1, 0}, {1, 1, 0}, {1, 3, 0}, {0, 3, 0}}, 5.0},
        {"comb", {{0, 0, 0}, {5, 0, 0}, {5, 3, 0}, {4, 3, 0}, {4, 1, 0}, {3, 1, 0}, {3, 3, 0}, {2, 3, 0}, {2, 1, 0},
                  {1, 1, 0}, {1, 3, 0}, {0, 3, 0}},
         5.0 + 3 * 2.0},
    };
    engine::Runtime runtime;
    for (const Case& c : cases) {
        for (bool reversed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (reversed ? " clockwise" : " counter-clockwise"));
            // A new terrain for each pass, since a refused outline would otherwise keep the last
            // shape and hide the failure.
            TerrainObject t(runtime);
            t.terrain->nodes = c.outline;
            if (reversed) std::reverse(t.terrain->nodes.begin(), t.terrain->nodes.end());
            t.terrain->refresh();
            // Six nodes give 12 indices, twelve give 30. Triangles that fill a notch or overlap
            // can still match this count; the area shows them.
            EXPECT_EQ(t.mesh->triangles().size(), (c.outline.size() - 2) * 3);
            EXPECT_NEAR(meshArea(*t.mesh), c.area, 1e-4);
        }
    }
}
