#pragma once
#include "engine/physics/Joint2D.h"

namespace engine {

// Keeps the two anchors at a distance, or at most at it (maxDistanceOnly: a rope). With
// autoConfigureDistance the distance is the anchors' distance when the joint is made.
// The connected anchor is not worked out by default: it is where the file says.
class DistanceJoint2D : public Joint2D {
public:
    float distance = 1.f;
    bool autoConfigureDistance = true;
    bool maxDistanceOnly = false;

    DistanceJoint2D() : Joint2D(false) {}
    static void describe(TypeBuilder<DistanceJoint2D>& t);

protected:
    void fillJoint(JointDef& def) const override;
    const char* jointName() const override { return "distance joint"; }
};

}  // namespace engine
