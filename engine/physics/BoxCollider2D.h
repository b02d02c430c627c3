#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A box of size (width, height) centred on offset, in the object's own space.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1.f, 1.f};

    static void describe(TypeBuilder<BoxCollider2D>& t);
    void setSize(Vec2 size);

protected:
    void fillShape(ColliderDef& def) const override;
    const char* shapeName() const override { return "box"; }
};

}  // namespace engine
