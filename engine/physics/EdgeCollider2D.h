#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// A polyline that collides on both sides; closed when loop is set. Points are in the
// object's own space, moved by offset.
class EdgeCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;
    bool loop = false;

    static void describe(TypeBuilder<EdgeCollider2D>& t);
    void setPoints(std::vector<Vec2> pts);

protected:
    void fillShape(ColliderDef& def) const override;
    bool hasShape() const override { return !points.empty(); }
    const char* shapeName() const override { return "edge"; }
};

}  // namespace engine
