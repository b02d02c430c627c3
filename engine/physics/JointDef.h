#pragma once
#include <cstdint>

#include "engine/core/Vec2.h"
#include "engine/physics/PhysicsIds.h"

namespace engine {

enum class JointKind : uint8_t {
    Fixed,     // holds the two bodies at their relative placement (a weld)
    Hinge,     // shared anchor point, free or limited turning
    Distance,  // keeps the anchors at a distance (or at most at it: a rope)
};

// A joint belongs to body (the one whose object carries it) and joins it to
// connectedBody, or to a fixed point of the world when connectedBody is empty.
struct JointDef {
    JointKind kind = JointKind::Fixed;
    BodyId body{};
    BodyId connectedBody{};

    Vec2 anchor{};            // in body's local space
    Vec2 connectedAnchor{};   // in connectedBody's local space, or a world point
    // Work out connectedAnchor from where anchor is when the joint is made (or connected),
    // so joining never yanks the bodies together.
    bool autoConnectedAnchor = true;
    bool collideConnected = false;

    // Hinge: limits in radians, relative to the angle between the bodies at creation.
    bool useLimits = false;
    float lowerAngle = 0.f;
    float upperAngle = 0.f;
    bool useMotor = false;
    float motorSpeed = 0.f;       // rad/s
    float maxMotorTorque = 0.f;   // N·m

    // Distance: the length in units, or the current anchor distance when auto.
    float distance = 1.f;
    bool autoDistance = true;
    bool maxDistanceOnly = false; // rope: may come closer, never further

    // Fixed and distance: 0 is rigid; above 0 the joint is a spring of this frequency (Hz).
    float frequency = 0.f;
    float dampingRatio = 0.f;

    bool enabled = true;
    uint64_t owner = 0;
};

}  // namespace engine
