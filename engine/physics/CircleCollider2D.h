#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A circle centred on offset; the larger of the object's two scales stretches it.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    static void describe(TypeBuilder<CircleCollider2D>& t);
    void setRadius(float radius);

protected:
    void fillShape(ColliderDef& def) const override;
    const char* shapeName() const override { return "circle"; }
};

}  // namespace engine
