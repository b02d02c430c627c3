#pragma once
#include "engine/physics/Joint2D.h"

namespace engine {

// The two bodies share the anchor point and turn freely about it, or within limits: the
// body's turn relative to the connected one, in degrees from where it was when joined.
class HingeJoint2D : public Joint2D {
public:
    bool useLimits = false;
    float lowerAngle = 0.f;      // degrees
    float upperAngle = 0.f;      // degrees
    bool useMotor = false;
    float motorSpeed = 0.f;      // degrees per second
    float maxMotorTorque = 0.f;  // N·units

    HingeJoint2D() : Joint2D(true) {}
    static void describe(TypeBuilder<HingeJoint2D>& t);

protected:
    void fillJoint(JointDef& def) const override;
    const char* jointName() const override { return "hinge joint"; }
};

}  // namespace engine
