#pragma once
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/physics/ColliderDef.h"

namespace engine {

// The Box2D shapes of one collider, in its body's space.
struct BuiltShapes {
    std::vector<b2PolygonShape> polygons;
    std::vector<b2CircleShape> circles;
    std::vector<b2EdgeShape> edges;
    bool empty() const { return polygons.empty() && circles.empty() && edges.empty(); }
    size_t count() const { return polygons.size() + circles.size() + edges.size(); }
};

// Turns a collider definition into checked Box2D shapes: the pose (placement and scale in
// the body) is applied, outlines are split into convex pieces, and every piece is checked
// before Box2D sees it, because the Debian build of Box2D aborts on a failed assertion.
class ColliderShapeBuilder {
public:
    // False when nothing valid is left; *error then says why, in a phrase fit for a log
    // line. Pieces of an outline that are dropped (slivers left by the split) are listed
    // in *notes, one phrase each, while the rest of the outline is kept.
    static bool build(const ColliderDef& def, BuiltShapes& out, std::string* error,
                      std::vector<std::string>* notes = nullptr);

    // Collider space to body space through the pose: rotate(angle, scale * p) + position.
    static Vec2 toBody(const ColliderPose& pose, Vec2 p);
};

}  // namespace engine
