/*
 * Supplies the box's size to the shared collider code; setSize also rebuilds, which a direct write
 * to size does not.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/assets/TypeBuilder.h"

namespace engine {

void BoxCollider2D::describe(TypeBuilder<BoxCollider2D>& t) {
    describeCommon(t);
    t.field("size", &BoxCollider2D::size);
}

void BoxCollider2D::setSize(Vec2 s) {
    size = s;
    rebuild();
}

void BoxCollider2D::fillShape(ColliderDef& def) const {
    def.shape = ColliderShape::Box;
    def.size = size;
}

}  // namespace engine
