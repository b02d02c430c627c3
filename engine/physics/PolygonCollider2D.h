#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// Any simple outline (either winding), split into convex pieces; one collider however
// many pieces it takes. Points are in the object's own space, moved by offset.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;

    static void describe(TypeBuilder<PolygonCollider2D>& t);
    // Replaces the outline and builds it at once; a refused outline keeps the previous
    // shape (with a log line).
    void setPath(std::vector<Vec2> outline);

protected:
    void fillShape(ColliderDef& def) const override;
    bool hasShape() const override { return !points.empty(); }
    const char* shapeName() const override { return "polygon"; }
};

}  // namespace engine
