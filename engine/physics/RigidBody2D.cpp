/*
 * Ties a component's editable settings to a simulated body held by the physics world. The fields
 * seed a BodyDef when ensureBody creates the body; after that, the setters store the new value and
 * forward it while the body exists. Motion calls go straight to the world and keep nothing here,
 * so without a body they do nothing, while pose queries fall back to the transform. Degrees on
 * this side become radians at the world's boundary.
 */
#include "engine/physics/RigidBody2D.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Angles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

void RigidBody2D::describe(TypeBuilder<RigidBody2D>& t) {
    t.field("bodyType", &RigidBody2D::bodyType)
        .field("mass", &RigidBody2D::mass)
        .field("gravityScale", &RigidBody2D::gravityScale)
        .field("linearDrag", &RigidBody2D::linearDrag)
        .field("angularDrag", &RigidBody2D::angularDrag)
        .field("fixedRotation", &RigidBody2D::fixedRotation)
        .field("continuous", &RigidBody2D::continuous)
        .field("sleepingAllowed", &RigidBody2D::sleepingAllowed);
}

// The null test must come first, since system_ stays unset until ensureBody first gets past its
// early return. Asking the world, rather than trusting body_, makes an id it no longer recognises
// count as no body.
bool RigidBody2D::hasBody() const { return system_ && system_->world().isValid(body_); }

void RigidBody2D::ensureBody() {
    // Makes repeated calls harmless: a collider or joint may already have created the body before
    // onEnable gets here.
    if (hasBody() || !isActiveAndEnabled()) return;
    if (!system_) system_ = &PhysicsSystem::of(runtime());
    PhysicsWorld& w = system_->world();
    const Transform& t = transform();
    // The world placement once: each read walks the whole parent chain.
    const Affine2 world = t.worldMatrix();
    const float degrees = t.rotationZ();
    BodyDef d;
    d.type = bodyType;
    d.position = {world.tx, world.ty};
    // The world takes radians, so a transform at 90 degrees is passed as about 1.571.
    d.angle = degrees * kDegToRad;
    d.mass = mass;
    d.gravityScale = gravityScale;
    d.linearDrag = linearDrag;
    d.angularDrag = angularDrag;
    d.fixedRotation = fixedRotation;
    d.bullet = continuous;
    d.sleepingAllowed = sleepingAllowed;
    body_ = w.createBody(d);
    mass = w.mass(body_);  // a refused mass reads as the world's default
    // Records the starting pose as already shown, so the placement the body was made from is not
    // taken for a move by code.
    shownPosition_ = d.position;
    shownDegrees_ = degrees;
    frame_ = world;
    syncStamp_ = Transform::lastStamp();
    system_->registerBody(*this);
}

void RigidBody2D::onEnable() {
    ensureBody();
    // Runs even when an earlier ensureBody call created the body, so the system still hears of it
    // once the component is enabled.
    if (hasBody()) system_->bodyMade(*this);
}

void RigidBody2D::onDisable() {
    if (!hasBody()) return;
    // The system lets go of the component while body_ still names a live body; destroying first
    // would hand it a dead id.
    system_->releaseBody(*this);
    system_->world().destroyBody(body_);
    body_ = {};
}

void RigidBody2D::setBodyType(BodyType type) {
    bodyType = type;
    if (hasBody()) system_->world().setBodyType(body_, type);
}

void RigidBody2D::setMass(float kg) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too; isfinite then catches infinity. With a mass of 2, setMass(-1) logs and leaves
    // both field and body at 2.
    if (!(kg > 0.f) || !std::isfinite(kg)) {
        Log::line("RigidBody2D on " + gameObject().path() + ": mass " + std::to_string(kg) + " refused; kept " +
                  std::to_string(mass));
        return;
    }
    mass = kg;
    if (hasBody()) system_->world().setMass(body_, kg);
}

void RigidBody2D::setGravityScale(float scale) {
    gravityScale = scale;
    if (hasBody()) system_->world().setGravityScale(body_, scale);
}

void RigidBody2D::setLinearDrag(float drag) {
    linearDrag = drag;
    if (hasBody()) system_->world().setLinearDrag(body_, drag);
}

void RigidBody2D::setAngularDrag(float drag) {
    angularDrag = drag;
    if (hasBody()) system_->world().setAngularDrag(body_, drag);
}

void RigidBody2D::setFixedRotation(bool fixed) {
    fixedRotation = fixed;
    if (hasBody()) system_->world().setFixedRotation(body_, fixed);
}

Vec2 RigidBody2D::velocity() const { return hasBody() ? system_->world().velocity(body_) : Vec2{}; }

void RigidBody2D::setVelocity(Vec2 v) {
    // No field holds the velocity, so a value set before the body exists is lost rather than
    // applied later.
    if (hasBody()) system_->world().setVelocity(body_, v);
}

float RigidBody2D::angularVelocity() const {
    return hasBody() ? system_->world().angularVelocity(body_) * kRadToDeg : 0.f;
}

void RigidBody2D::setAngularVelocity(float degreesPerSecond) {
    if (hasBody()) system_->world().setAngularVelocity(body_, degreesPerSecond * kDegToRad);
}

void RigidBody2D::addForce(Vec2 force) {
    if (hasBody()) system_->world().addForce(body_, force);
}

void RigidBody2D::addForceAtPosition(Vec2 force, Vec2 worldPoint) {
    if (hasBody()) system_->world().addForceAtPoint(body_, force, worldPoint);
}

void RigidBody2D::addTorque(float torque) {
    if (hasBody()) system_->world().addTorque(body_, torque);
}

Vec2 RigidBody2D::position() const {
    return hasBody() ? system_->world().position(body_) : transform().position().xy();
}

float RigidBody2D::rotation() const {
    return hasBody() ? system_->world().angle(body_) * kRadToDeg : transform().rotationZ();
}

Vec2 RigidBody2D::worldCenterOfMass() const {
    return hasBody() ? system_->world().worldCenterOfMass(body_) : transform().position().xy();
}

bool RigidBody2D::isAwake() const { return hasBody() && system_->world().isAwake(body_); }

void RigidBody2D::wakeUp() {
    if (hasBody()) system_->world().setAwake(body_, true);
}

void RigidBody2D::sleep() {
    if (hasBody()) system_->world().setAwake(body_, false);
}

}  // namespace engine
