/*
 * Turns a joint component's settings into a joint in the physics world and keeps that joint across
 * disable and enable. tryBuild does the making: it gathers the bodies, lets the subclass fill in
 * its kind, and scales the anchors. It can fail while a body is missing, so PhysicsSystem calls it
 * again when a body is made and on each physics phase while the registered joint is not valid.
 */
#include "engine/physics/Joint2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody2D.h"

namespace engine {

void Joint2D::onEnable() {
    if (!system_) system_ = &PhysicsSystem::of(runtime());
    system_->registerJoint(*this);
    // A joint that survived onDisable is only switched on again, so it keeps the anchors it was
    // made with.
    if (system_->world().isValid(joint_)) system_->world().setJointEnabled(joint_, true);
    else tryBuild();
}

void Joint2D::onDisable() {
    if (!system_) return;
    // The joint is kept, released: enabling joins the bodies again where they were joined.
    if (system_->world().isValid(joint_)) system_->world().setJointEnabled(joint_, false);
    system_->unregisterJoint(*this);
}

void Joint2D::onDestroy() { drop(); }

bool Joint2D::isJoined() const { return system_ && system_->world().isJointActive(joint_); }

void Joint2D::drop() {
    if (!system_) return;
    system_->world().destroyJoint(joint_);
    joint_ = {};
    builtConnected_ = {};
    scaleFrom_ = nullptr;
}

bool Joint2D::tryBuild() {
    if (!system_ || !isActiveAndEnabled()) return false;
    PhysicsWorld& w = system_->world();
    if (w.isValid(joint_)) return true;
    RigidBody2D* own = gameObject().getComponent<RigidBody2D>();
    if (!own) {
        if (!complained_) {
            Log::line(std::string(jointName()) + " on " + gameObject().path() +
                      " needs a RigidBody2D on the same object; not made");
            complained_ = true;
        }
        return false;
    }
    own->ensureBody();
    // No complaint here: a body may still come, and the system's next try picks the joint up.
    if (!own->hasBody()) return false;
    RigidBody2D* other = connectedBody.get();
    if (other == own) {
        if (!complained_) {
            Log::line(std::string(jointName()) + " on " + gameObject().path() + " is connected to its own body; not made");
            complained_ = true;
        }
        return false;
    }
    if (other) {
        other->ensureBody();
        if (!other->hasBody()) return false;  // made when that body is
    }
    JointDef d;
    fillJoint(d);
    d.body = own->bodyId();
    d.connectedBody = other ? other->bodyId() : BodyId{};
    // Anchors are in the objects' scaled space; the bodies' spaces are unscaled.
    const Vec2 s = transform().lossyScale();
    // An anchor of (1, 0) on an object at scale (2, 1) becomes (2, 0) in the body's space.
    d.anchor = {anchor.x * s.x, anchor.y * s.y};
    d.autoConnectedAnchor = autoConfigureConnectedAnchor;
    if (!autoConfigureConnectedAnchor) {
        if (other) {
            const Vec2 os = other->transform().lossyScale();
            d.connectedAnchor = {connectedAnchor.x * os.x, connectedAnchor.y * os.y};
        } else {
            d.connectedAnchor = connectedAnchor;  // a world point
        }
    }
    d.collideConnected = enableCollision;
    d.enabled = true;
    joint_ = w.createJoint(d);
    // These record what the joint was made with; pushJointChanges compares them to notice another
    // connected body or a changed scale.
    builtConnected_ = d.connectedBody;
    builtScale_ = s;
    scaleFrom_ = nullptr;
    return !joint_.isNull();
}

void Joint2D::setConnectedBody(RigidBody2D* body) {
    connectedBody.reset(body);
    if (!system_) return;
    PhysicsWorld& w = system_->world();
    // Without a live joint there is nothing to reconnect; tryBuild reads the connectedBody just
    // set.
    if (!w.isValid(joint_)) {
        tryBuild();
        return;
    }
    if (body) {
        body->ensureBody();
        if (!body->hasBody()) return;  // joined by the physics phase once it has one
        w.setConnectedBody(joint_, body->bodyId());
        builtConnected_ = body->bodyId();
    } else {
        w.setConnectedBody(joint_, {});
        builtConnected_ = {};
    }
}

}  // namespace engine
