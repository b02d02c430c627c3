/*
 * Each contact staying in the trigger passes the same checks until one supplies a body for the
 * joint; isConnected then turns later contacts away.
 */
#include "game/gadgets/AutoFixedJoin.h"

#include "engine/core/GameObject.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/RigidBody2D.h"

namespace game {

void AutoFixedJoin::onTriggerStay(const engine::Collision& collision) {
    if (isConnected || !collision.other) return;
    engine::FixedJoint2D* joint = hj2d.get();
    if (!joint || joint->getConnectedBody()) return;
    auto* body = collision.other->getComponent<engine::RigidBody2D>();
    // An object without a rigid body leaves isConnected false, so another can still be joined.
    if (!body) return;
    joint->setConnectedBody(body);
    isConnected = true;
}

void AutoFixedJoin::describe(engine::TypeBuilder<AutoFixedJoin>& t) {
    t.field("hj2d", &AutoFixedJoin::hj2d).field("isConnected", &AutoFixedJoin::isConnected);
}

}  // namespace game
