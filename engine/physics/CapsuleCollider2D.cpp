/*
 * Supplies the capsule's size and direction to the shared collider code; setSize rebuilds, while a
 * direct write to either field waits for a rebuild call.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include "engine/assets/TypeBuilder.h"

namespace engine {

void CapsuleCollider2D::describe(TypeBuilder<CapsuleCollider2D>& t) {
    describeCommon(t);
    t.field("size", &CapsuleCollider2D::size).field("direction", &CapsuleCollider2D::direction);
}

void CapsuleCollider2D::setSize(Vec2 s) {
    size = s;
    rebuild();
}

void CapsuleCollider2D::fillShape(ColliderDef& def) const {
    def.shape = ColliderShape::Capsule;
    def.size = size;
    def.direction = direction;
}

}  // namespace engine
