/*
 * Turns a collider component into fixtures in the physics world and keeps them in step with its
 * fields. build chooses the body, fills a ColliderDef through makeDef and registers the resulting
 * id with the system; unbuild undoes this from whatever state build reached. The setters change
 * living fixtures in place where they can and otherwise go through both. ownBody_ decides whether
 * the body is destroyed along with the collider.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/core/Angles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody2D.h"

namespace engine {

void Collider2D::onEnable() {
    live_ = true;
    if (!system_) system_ = &PhysicsSystem::of(runtime());
    system_->registerCollider(*this);
    build();
}

void Collider2D::onDisable() {
    // Cleared first, so that build and rebuild do nothing from here on.
    live_ = false;
    unbuild();
    if (system_) system_->unregisterCollider(*this);
}

bool Collider2D::isBuilt() const { return system_ && system_->world().isValid(collider_); }

RigidBody2D* Collider2D::attachedRigidBody() const {
    return ownBody_ || !system_ ? nullptr : system_->bodyComponent(body_);
}

bool Collider2D::makeDef(ColliderDef& def, const ColliderPose& pose) const {
    fillShape(def);
    def.offset = offset;
    def.pose = pose;
    def.isTrigger = isTrigger;
    def.layer = gameObject().layer();
    def.friction = friction;
    def.restitution = restitution;
    // The label ends in the shape's name: a box on an object with path "Level/Rock" logs as
    // "Level/Rock (box)".
    def.label = gameObject().path();
    def.label.append(" (").append(shapeName()).append(")");
    return true;
}

void Collider2D::build() {
    // Calling this on a built collider changes nothing; a new body or pose needs unbuild first.
    if (!live_ || isBuilt()) return;
    PhysicsWorld& w = system_->world();
    system_->stopWaiting(*this);
    refused_ = false;
    poseChecked_ = false;
    if (!hasShape()) return;
    ColliderPose pose;
    RigidBody2D* rb = gameObject().getComponentInParent<RigidBody2D>();
    if (rb) {
        rb->ensureBody();
        if (!rb->hasBody()) {
            // A disabled body holds no colliders; this one is built when it comes back.
            system_->waitForBody(*this);
            return;
        }
        body_ = rb->bodyId();
        ownBody_ = false;
        // On the body's own object only scale matters, since the two spaces share origin and
        // angle; a child object also needs its position and turn relative to the body.
        pose = &rb->gameObject() == &gameObject()
                   ? ColliderPose{{}, 0.f, transform().lossyScale()}
                   : PhysicsSystem::relativePose(rb->transform().worldMatrix(), transform().worldMatrix());
    } else {
        const Transform& t = transform();
        BodyDef d;
        // A trigger moved by code must meet walls: Box2D pairs no two static bodies, the
        // world's trigger pass covers kinematic ones.
        d.type = isTrigger ? BodyType::Kinematic : BodyType::Static;
        d.position = t.position().xy();
        d.angle = t.rotationZ() * kDegToRad;
        body_ = w.createBody(d);
        ownBody_ = true;
        shownPosition_ = d.position;
        shownDegrees_ = t.rotationZ();
        pose.scale = t.lossyScale();
    }
    // Stored before the attempt, so a refused collider also remembers the pose it was tried with.
    pose_ = pose;
    layer_ = gameObject().layer();
    ColliderDef def;
    makeDef(def, pose);
    std::string error;
    collider_ = w.addCollider(body_, def, &error);
    if (collider_.isNull()) {
        refused_ = true;
        // lastError_ survives unbuild, so repeated attempts that fail for the same reason log one
        // line; a success clears it.
        if (error != lastError_) {
            Log::line("collider " + def.label + " refused: " + error);
            lastError_ = error;
        }
        // A body made just for this collider would otherwise stay behind without fixtures.
        if (ownBody_) w.destroyBody(body_);
        body_ = {};
        ownBody_ = false;
        return;
    }
    refused_ = false;
    lastError_.clear();
    system_->mapCollider(collider_, this);
}

void Collider2D::unbuild() {
    if (!system_) return;
    PhysicsWorld& w = system_->world();
    // The mapping and the fixtures go while collider_ still holds the id, and the fixtures go
    // before their body.
    system_->mapCollider(collider_, nullptr);
    w.removeCollider(collider_);
    if (ownBody_) w.destroyBody(body_);
    collider_ = {};
    body_ = {};
    ownBody_ = false;
    refused_ = false;
    poseChecked_ = false;
    system_->stopWaiting(*this);
}

void Collider2D::rebuild() {
    if (!live_) return;
    // With no shape left, unbuild removes the old fixtures and build stops at its own hasShape
    // test. In the remaining case the geometry is replaced under the same collider id, on the same
    // body and at the pose last built.
    if (!isBuilt() || !hasShape()) {
        unbuild();
        build();
        return;
    }
    ColliderDef def;
    makeDef(def, pose_);
    std::string error;
    if (system_->world().setColliderGeometry(collider_, def, &error)) {
        lastError_.clear();
    } else if (error != lastError_) {
        Log::line("collider " + def.label + " not reshaped: " + error);
        lastError_ = error;
    }
}

void Collider2D::setTrigger(bool trigger) {
    if (isTrigger == trigger) return;
    isTrigger = trigger;
    // While unbuilt, the field alone is enough: makeDef reads it at the next build.
    if (!isBuilt()) return;
    if (ownBody_) {
        // Its own body changes kind with it (static for a solid, kinematic for a trigger).
        unbuild();
        build();
    } else {
        system_->world().setColliderTrigger(collider_, trigger);
    }
}

void Collider2D::setOffset(Vec2 o) {
    offset = o;
    rebuild();
}

void Collider2D::setMaterial(float f, float r) {
    friction = f;
    restitution = r;
    if (isBuilt()) system_->world().setColliderMaterial(collider_, f, r);
}

bool Collider2D::boundsOf(const GameObject& root, Vec2& min, Vec2& max) {
    bool any = false;
    for (auto* collider : root.getComponentsInChildren<Collider2D>(true)) {
        Vec2 a, b;
        if (!collider->bounds(a, b)) continue;
        // The first box found seeds the result, so callers need not initialise min and max; both
        // stay untouched when the function returns false. Boxes (0, 0)-(1, 1) and (2, -1)-(3, 0.5)
        // give (0, -1)-(3, 1).
        if (!any) min = a, max = b;
        min = {std::min(min.x, a.x), std::min(min.y, a.y)};
        max = {std::max(max.x, b.x), std::max(max.y, b.y)};
        any = true;
    }
    return any;
}

bool Collider2D::bounds(Vec2& min, Vec2& max) const {
    return isBuilt() && system_->world().colliderBounds(collider_, min, max);
}

}  // namespace engine
