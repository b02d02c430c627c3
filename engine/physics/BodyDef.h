#pragma once
#include <cstdint>

#include "engine/core/Vec2.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {

// Dynamic bodies are moved by forces, gravity and contacts; kinematic ones only by their
// velocity or by code; static ones never move on their own. The numbers are those level
// and template files use (0 dynamic, 1 kinematic, 2 static).
enum class BodyType : uint8_t { Dynamic = 0, Kinematic = 1, Static = 2 };

// Everything needed to create a body. Positions in world units, angles in radians
// (counter-clockwise), velocities in units/s and rad/s.
struct BodyDef {
    BodyType type = BodyType::Dynamic;
    Vec2 position{};
    float angle = 0.f;
    Vec2 velocity{};
    float angularVelocity = 0.f;

    // The body's own mass in kg, whatever its shapes: they give only the centre of mass
    // and the shape of the rotational inertia, which is scaled to this mass.
    float mass = physics::kDefaultMass;
    float gravityScale = 1.f;
    float linearDrag = physics::kDefaultLinearDrag;
    float angularDrag = physics::kDefaultAngularDrag;

    bool fixedRotation = false;
    bool bullet = false;          // continuous collision against other moving bodies
    bool awake = true;
    bool sleepingAllowed = true;
    bool enabled = true;          // a disabled body takes no part in steps or queries

    // Opaque token of whoever owns the body (the scene object), returned in notices.
    uint64_t owner = 0;
};

// A body's placement: world position and angle in radians.
struct BodyPose {
    Vec2 position{};
    float angle = 0.f;
};

}  // namespace engine
