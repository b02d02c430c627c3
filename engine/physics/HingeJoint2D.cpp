/*
 * Describes the hinge's limit and motor settings and copies them into a JointDef, turning the
 * component's degrees into the radians that JointDef holds.
 */
#include "engine/physics/HingeJoint2D.h"

#include <numbers>

#include "engine/assets/TypeBuilder.h"

namespace engine {

void HingeJoint2D::describe(TypeBuilder<HingeJoint2D>& t) {
    describeCommon(t);
    t.field("useLimits", &HingeJoint2D::useLimits)
        .field("lowerAngle", &HingeJoint2D::lowerAngle)
        .field("upperAngle", &HingeJoint2D::upperAngle)
        .field("useMotor", &HingeJoint2D::useMotor)
        .field("motorSpeed", &HingeJoint2D::motorSpeed)
        .field("maxMotorTorque", &HingeJoint2D::maxMotorTorque);
}

void HingeJoint2D::fillJoint(JointDef& def) const {
    constexpr float toRadians = std::numbers::pi_v<float> / 180.f;
    def.kind = JointKind::Hinge;
    def.useLimits = useLimits;
    // Only angles and the motor speed are converted: 90 degrees becomes about 1.571 rad and 180
    // degrees per second about 3.142 rad/s, while the torque passes unchanged.
    def.lowerAngle = lowerAngle * toRadians;
    def.upperAngle = upperAngle * toRadians;
    def.useMotor = useMotor;
    def.motorSpeed = motorSpeed * toRadians;
    def.maxMotorTorque = maxMotorTorque;
}

}  // namespace engine
