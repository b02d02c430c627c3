/*
 * Describes the weld's two spring settings and copies them unconverted into the JointDef that
 * Joint2D::tryBuild completes with bodies and anchors.
 */
#include "engine/physics/FixedJoint2D.h"

#include "engine/assets/TypeBuilder.h"

namespace engine {

void FixedJoint2D::describe(TypeBuilder<FixedJoint2D>& t) {
    describeCommon(t);
    t.field("frequency", &FixedJoint2D::frequency).field("dampingRatio", &FixedJoint2D::dampingRatio);
}

void FixedJoint2D::fillJoint(JointDef& def) const {
    def.kind = JointKind::Fixed;
    def.frequency = frequency;
    def.dampingRatio = dampingRatio;
}

}  // namespace engine
