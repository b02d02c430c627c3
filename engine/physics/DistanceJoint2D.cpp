/*
 * Registers the distance joint's own fields after the common ones, and copies them into a
 * JointDef.
 */
#include "engine/physics/DistanceJoint2D.h"

#include "engine/assets/TypeBuilder.h"

namespace engine {

void DistanceJoint2D::describe(TypeBuilder<DistanceJoint2D>& t) {
    describeCommon(t);
    t.field("distance", &DistanceJoint2D::distance)
        .field("autoConfigureDistance", &DistanceJoint2D::autoConfigureDistance)
        .field("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly);
}

void DistanceJoint2D::fillJoint(JointDef& def) const {
    def.kind = JointKind::Distance;
    def.distance = distance;
    // The distance is copied even when this is set; choosing between them is left to the
    // JointDef's reader.
    def.autoDistance = autoConfigureDistance;
    def.maxDistanceOnly = maxDistanceOnly;
}

}  // namespace engine
