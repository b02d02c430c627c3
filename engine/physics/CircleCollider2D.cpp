/*
 * Supplies the radius, before any scaling, to the shared collider code; setRadius also rebuilds,
 * which a direct write to the field does not.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/assets/TypeBuilder.h"

namespace engine {

void CircleCollider2D::describe(TypeBuilder<CircleCollider2D>& t) {
    describeCommon(t);
    t.field("radius", &CircleCollider2D::radius);
}

void CircleCollider2D::setRadius(float r) {
    radius = r;
    rebuild();
}

void CircleCollider2D::fillShape(ColliderDef& def) const {
    def.shape = ColliderShape::Circle;
    def.radius = radius;
}

}  // namespace engine
