/*
 * Triangulates the x and y of the nodes and gives the result to the mesh renderer and polygon
 * collider on the same object, whichever of them exist. It runs on creation; code that changes
 * nodes afterwards has to call refresh() itself.
 */
#include "game/level/Terrain2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/geometry/EarClipping.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void Terrain2D::refresh() {
    if (nodes.size() < 3) return;
    std::vector<engine::Vec2> outline;
    outline.reserve(nodes.size());
    for (const engine::Vec3& n : nodes) outline.push_back(n.xy());

    auto triangulation = engine::EarClipping::triangulate(outline);
    // Checked before either component is touched, so a refused outline cannot leave the mesh and
    // the collider with different shapes.
    if (!triangulation.ok()) {
        engine::Log::line(gameObject().path() + ": terrain outline refused: " + triangulation.error);
        return;
    }
    if (auto* mesh = gameObject().getComponent<engine::MeshRenderer>()) {
        std::vector<int> triangles;
        // Three indices per triangle: a square of 4 nodes gives 2 triangles, so 6 indices.
        triangles.reserve(triangulation.triangles.size() * 3);
        for (const auto& t : triangulation.triangles) triangles.insert(triangles.end(), t.begin(), t.end());
        // Each node's own (x, y) is its texture coordinate: the texture tiles in local units.
        mesh->setMesh(outline, std::move(triangles), outline);
    }
    if (auto* collider = gameObject().getComponent<engine::PolygonCollider2D>()) collider->setPath(outline);
}

void Terrain2D::describe(engine::TypeBuilder<Terrain2D>& t) {
    t.field("nodes", &Terrain2D::nodes);
    t.op("refresh", &Terrain2D::refresh);
}

}  // namespace game
