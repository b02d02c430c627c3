/*
 * Adds the nine concrete physics component classes to the registry, each under a string equal to
 * its class name. Joint2D itself is absent because it is abstract; its three concrete kinds are
 * added instead. Template files refer to these strings, so renaming a class must leave its string
 * as it is.
 */
#include "engine/physics/PhysicsComponentTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/RigidBody2D.h"

namespace engine {

void PhysicsComponentTypes::registerAll(ComponentRegistry& registry) {
    registry.add<RigidBody2D>("RigidBody2D");
    registry.add<BoxCollider2D>("BoxCollider2D");
    registry.add<CircleCollider2D>("CircleCollider2D");
    registry.add<CapsuleCollider2D>("CapsuleCollider2D");
    registry.add<PolygonCollider2D>("PolygonCollider2D");
    registry.add<EdgeCollider2D>("EdgeCollider2D");
    registry.add<FixedJoint2D>("FixedJoint2D");
    registry.add<HingeJoint2D>("HingeJoint2D");
    registry.add<DistanceJoint2D>("DistanceJoint2D");
}

}  // namespace engine
