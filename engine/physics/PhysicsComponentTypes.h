#pragma once

namespace engine {

class ComponentRegistry;

// Registers the physics components under the names template files use: RigidBody2D,
// BoxCollider2D, CircleCollider2D, CapsuleCollider2D, PolygonCollider2D, EdgeCollider2D,
// FixedJoint2D, HingeJoint2D, DistanceJoint2D.
class PhysicsComponentTypes {
public:
    static void registerAll(ComponentRegistry& registry);
};

}  // namespace engine
