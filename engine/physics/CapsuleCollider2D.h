#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A capsule of size (width, height) centred on offset: a box with a half circle at each
// end of its long axis (direction), one circle when it is no longer than it is wide.
class CapsuleCollider2D : public Collider2D {
public:
    Vec2 size{0.5f, 1.f};
    CapsuleDirection direction = CapsuleDirection::Vertical;  // files: 0 vertical, 1 horizontal

    static void describe(TypeBuilder<CapsuleCollider2D>& t);
    void setSize(Vec2 size);

protected:
    void fillShape(ColliderDef& def) const override;
    const char* shapeName() const override { return "capsule"; }
};

}  // namespace engine
