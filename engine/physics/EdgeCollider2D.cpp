/*
 * Registers an edge collider's points and loop flag, and copies both as they stand into a
 * ColliderDef.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/assets/TypeBuilder.h"

namespace engine {

void EdgeCollider2D::describe(TypeBuilder<EdgeCollider2D>& t) {
    describeCommon(t);
    t.field("points", &EdgeCollider2D::points).field("loop", &EdgeCollider2D::loop);
}

void EdgeCollider2D::setPoints(std::vector<Vec2> pts) {
    points = std::move(pts);
    // Runs after the assignment, so the new points are already in place.
    rebuild();
}

void EdgeCollider2D::fillShape(ColliderDef& def) const {
    def.shape = ColliderShape::Edge;
    def.points = points;
    def.loop = loop;
}

}  // namespace engine
