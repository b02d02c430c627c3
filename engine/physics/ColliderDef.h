#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {

enum class ColliderShape : uint8_t {
    Box,      // size, centred on offset, turned by boxAngle
    Circle,   // radius, centred on offset
    Capsule,  // size; a box with two round ends along the capsule's long axis
    Polygon,  // points: any simple outline, either winding; split into convex pieces
    Edge,     // points: a polyline (closed when loop is set), collides on both sides
};

enum class CapsuleDirection : uint8_t { Vertical, Horizontal };

// Where the collider's own space sits in its body's space. A collider object may be a
// child of the body's object: position and angle (radians) place it, scale stretches its
// geometry (per axis; a negative scale mirrors it). Circles take the larger |scale|.
struct ColliderPose {
    Vec2 position{};
    float angle = 0.f;
    Vec2 scale{1.f, 1.f};
};

// Everything needed to build a collider. Geometry is in the collider's own space; the
// world turns it into the body's space through pose, then splits it into Box2D fixtures.
// However many fixtures it takes, it is one collider in queries and notices.
struct ColliderDef {
    ColliderShape shape = ColliderShape::Box;
    Vec2 offset{};            // shape centre (box, circle, capsule) in collider space
    Vec2 size{1.f, 1.f};      // box and capsule: full width and height
    float boxAngle = 0.f;     // box only: radians, about offset
    float radius = 0.5f;      // circle
    CapsuleDirection direction = CapsuleDirection::Vertical;
    std::vector<Vec2> points; // polygon outline or edge points, offset applies as well
    bool loop = false;        // edge: join the last point to the first

    ColliderPose pose{};

    bool isTrigger = false;   // reports overlaps, takes no part in collision response
    int layer = physics::kDefaultLayer;
    float friction = physics::kDefaultFriction;
    float restitution = physics::kDefaultRestitution;
    bool enabled = true;

    // Opaque token of the collider's own object (it may differ from the body's owner).
    uint64_t owner = 0;
    // How log lines name the collider (its object's path); may be empty.
    std::string label;
};

}  // namespace engine
