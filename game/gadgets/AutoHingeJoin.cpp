/*
 * Tests each object once as it enters the trigger and hands the first one with a rigid body to the
 * hinge, after which isConnected blocks the rest.
 */
#include "game/gadgets/AutoHingeJoin.h"

#include "engine/core/GameObject.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/RigidBody2D.h"

namespace game {

void AutoHingeJoin::onTriggerBegin(const engine::Collision& collision) {
    if (isConnected || !collision.other) return;
    engine::HingeJoint2D* joint = hj2d.get();
    // A hinge that already has a connected body is left as it is.
    if (!joint || joint->getConnectedBody()) return;
    auto* body = collision.other->getComponent<engine::RigidBody2D>();
    if (!body) return;
    joint->setConnectedBody(body);
    isConnected = true;
}

void AutoHingeJoin::describe(engine::TypeBuilder<AutoHingeJoin>& t) {
    t.field("hj2d", &AutoHingeJoin::hj2d).field("isConnected", &AutoHingeJoin::isConnected);
}

}  // namespace game
