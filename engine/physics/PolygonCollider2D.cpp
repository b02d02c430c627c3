/*
 * Passes a stored outline to the shared collider code as a polygon; setPath stores the new points
 * before rebuild, which may read them through fillShape.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/assets/TypeBuilder.h"

namespace engine {

void PolygonCollider2D::describe(TypeBuilder<PolygonCollider2D>& t) {
    describeCommon(t);
    t.field("points", &PolygonCollider2D::points);
}

void PolygonCollider2D::setPath(std::vector<Vec2> outline) {
    points = std::move(outline);
    rebuild();
}

void PolygonCollider2D::fillShape(ColliderDef& def) const {
    def.shape = ColliderShape::Polygon;
    def.points = points;
}

}  // namespace engine
