#pragma once
#include "engine/physics/Joint2D.h"

namespace engine {

// Holds the two bodies at their relative placement; above 0 Hz it is a spring.
class FixedJoint2D : public Joint2D {
public:
    float frequency = 0.f;     // Hz; 0 is rigid
    float dampingRatio = 0.f;

    FixedJoint2D() : Joint2D(true) {}
    static void describe(TypeBuilder<FixedJoint2D>& t);

protected:
    void fillJoint(JointDef& def) const override;
    const char* jointName() const override { return "fixed joint"; }
};

}  // namespace engine
