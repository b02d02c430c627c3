#pragma once
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

namespace game {

// A filled polygon of level terrain: its outline nodes become the mesh drawn by the
// object's mesh renderer and the path of its polygon collider.
class Terrain2D : public engine::Component {
public:
    std::vector<engine::Vec3> nodes;

    // Rebuilds mesh and collider from nodes; fewer than 3 nodes, or an outline that is
    // not a simple polygon, keeps what was there (the latter with a log line).
    void refresh();
    void onCreate() override { refresh(); }

    static void describe(engine::TypeBuilder<Terrain2D>& t);
};

}  // namespace game
