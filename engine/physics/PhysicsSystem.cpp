/*
 * Keeps game objects and the physics world in step, once per physics phase. onPhase pushes object,
 * collider and joint changes into the world, advances it, then writes interpolated body poses back
 * to the transforms. Each body remembers the pose last shown and a transform stamp, which is how a
 * move made by code is told from the system's own write. Components enter through the register
 * methods, and tables indexed by id slot turn the world's ids back into components for notices and
 * queries. Notices end in component hooks that may destroy objects, so dispatch works from handles
 * and ids.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Angles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/RigidBody2D.h"

namespace engine {

namespace {

// Differences below these are the rounding of a transform round trip, not a move.
constexpr float kMoveTolerance = 1e-4f;     // units
constexpr float kTurnTolerance = 1e-3f;     // degrees
constexpr float kShapeTolerance = 1e-4f;    // units and scale factors

// The result lies in (-180, 180]: 270 becomes -90, and both 540 and -180 become 180. fmod keeps
// the sign of its input, hence a correction on each side.
float wrapDegrees(float d) {
    d = std::fmod(d, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}

// The turn is compared after wrapping, so 179.9998 and -179.9998 count as 0.0004 degrees apart,
// within the tolerance, and not as nearly a full turn.
bool moved(Vec2 p, float deg, Vec2 shownP, float shownDeg) {
    return std::fabs(p.x - shownP.x) > kMoveTolerance || std::fabs(p.y - shownP.y) > kMoveTolerance ||
           std::fabs(wrapDegrees(deg - shownDeg)) > kTurnTolerance;
}

bool samePose(const ColliderPose& a, const ColliderPose& b) {
    return std::fabs(a.position.x - b.position.x) <= kShapeTolerance &&
           std::fabs(a.position.y - b.position.y) <= kShapeTolerance &&
           std::fabs(wrapDegrees((a.angle - b.angle) * kRadToDeg)) <= kTurnTolerance &&
           std::fabs(a.scale.x - b.scale.x) <= kShapeTolerance && std::fabs(a.scale.y - b.scale.y) <= kShapeTolerance;
}

// The readings of Transform::rotationZ and lossyScale, from a matrix already at hand.
float rotationOf(const Affine2& m) {
    // A mirrored matrix is read from its y axis because scaleOf puts the flip on x. For a = -1, d
    // = 1 this gives 0 degrees with scale (-1, 1); the x axis would have read 180 degrees.
    if (m.determinant() < 0.f) return wrapDegrees(std::atan2(-m.c, m.d) * kRadToDeg);
    return wrapDegrees(std::atan2(m.b, m.a) * kRadToDeg);
}

Vec2 scaleOf(const Affine2& m) {
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    const float sy = std::sqrt(m.c * m.c + m.d * m.d);
    if (m.determinant() < 0.f) sx = -sx;
    return {sx, sy};
}

int depthOf(const GameObject& o) {
    int d = 0;
    for (const GameObject* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

template <typename T>
void eraseFrom(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

// The destructor takes the listener off again before the members are destroyed, so the world
// cannot call back into a system that is going away.
PhysicsSystem::PhysicsSystem(Runtime& runtime) : runtime_(runtime) { world_.setListener(this); }

PhysicsSystem::~PhysicsSystem() { world_.setListener(nullptr); }

// The system is created by the first caller that asks for it and is attached to the Physics phase
// only; later callers get the same one.
PhysicsSystem& PhysicsSystem::of(Runtime& runtime) {
    if (PhysicsSystem* s = runtime.system<PhysicsSystem>()) return *s;
    return runtime.addSystem<PhysicsSystem>({FramePhase::Physics}, runtime);
}

// --- Registration ----------------------------------------------------------------------

void PhysicsSystem::registerBody(RigidBody2D& rb) {
    // The list entry is made once, but the table entry below is written on every call, since a
    // body made again comes with a new id. rb.body_ must therefore be set before this is called.
    if (rb.syncIndex_ < 0) {
        rb.syncIndex_ = static_cast<int>(bodies_.size());
        bodies_.push_back(&rb);
        orderDirty_ = true;
    }
    const BodyId id = rb.body_;
    if (id.index >= bodyByIndex_.size()) bodyByIndex_.resize(id.index + 1);
    bodyByIndex_[id.index] = {id, &rb};
}

void PhysicsSystem::releaseBody(RigidBody2D& rb) {
    // Everything below is matched against this id, so the caller must not clear rb.body_ first.
    const BodyId id = rb.body_;
    // Its colliders go with the body; they wait for it to come back.
    for (Collider2D* c : std::vector<Collider2D*>(colliders_)) {
        // Colliders standing on a body of their own are left alone; only those attached to the
        // released body lose their ids and go back to waiting.
        if (c->ownBody_ || c->body_ != id) continue;
        if (c->collider_.index < colliderByIndex_.size() && colliderByIndex_[c->collider_.index].id == c->collider_)
            colliderByIndex_[c->collider_.index] = {};
        c->collider_ = {};
        c->body_ = {};
        c->refused_ = false;
        waitForBody(*c);
    }
    if (id.index < bodyByIndex_.size() && bodyByIndex_[id.index].id == id) bodyByIndex_[id.index] = {};
    if (rb.syncIndex_ >= 0) {
        // Removal moves the last body into the gap: taking slot 1 out of four puts the body from
        // slot 3 there. When rb is itself the last, the second line writes its own index back, so
        // -1 must be set after it.
        const size_t i = static_cast<size_t>(rb.syncIndex_);
        bodies_[i] = bodies_.back();
        bodies_[i]->syncIndex_ = static_cast<int>(i);
        bodies_.pop_back();
        rb.syncIndex_ = -1;
        orderDirty_ = true;
    }
    eraseFrom(writeOrder_, &rb);
}

void PhysicsSystem::bodyMade(RigidBody2D& rb) {
    // Loops over a copy, since building a collider may change waiting_. The parent lookup must
    // give this very body; a collider that belongs to another one is passed over.
    for (Collider2D* c : std::vector<Collider2D*>(waiting_))
        if (c->live_ && c->gameObject().getComponentInParent<RigidBody2D>() == &rb) c->build();
    // Colliders already built on a body of their own (the RigidBody2D came later) move over.
    // Found first, then moved: most bodies take none over, and a level makes many bodies
    // among many colliders.
    const GameObject& bodyObject = rb.gameObject();
    std::vector<Collider2D*> movers;
    for (Collider2D* c : colliders_) {
        if (!c->ownBody_ || !c->live_) continue;
        const GameObject& o = c->gameObject();
        // A cheap ancestry test that spares colliders elsewhere in the level the component lookup
        // below.
        if (&o != &bodyObject && !o.isChildOf(bodyObject)) continue;
        if (o.getComponentInParent<RigidBody2D>() == &rb) movers.push_back(c);
    }
    for (Collider2D* c : movers) {
        c->unbuild();
        c->build();
    }
    // A joint may have been waiting for this body at either end. tryBuild returns false if the
    // other end is still missing, and the joint stays registered for another try.
    for (Joint2D* j : std::vector<Joint2D*>(joints_))
        if (!world_.isValid(j->joint_)) j->tryBuild();
}

void PhysicsSystem::registerCollider(Collider2D& c) {
    if (c.syncIndex_ >= 0) return;
    c.syncIndex_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&c);
}

void PhysicsSystem::unregisterCollider(Collider2D& c) {
    stopWaiting(c);
    if (c.syncIndex_ < 0) return;
    const size_t i = static_cast<size_t>(c.syncIndex_);
    // The same move of the last entry into the gap as in releaseBody: the order of the list is not
    // kept, but each syncIndex_ must match its slot.
    colliders_[i] = colliders_.back();
    colliders_[i]->syncIndex_ = static_cast<int>(i);
    colliders_.pop_back();
    c.syncIndex_ = -1;
}

void PhysicsSystem::mapCollider(ColliderId id, Collider2D* c) {
    if (id.isNull()) return;
    if (id.index >= colliderByIndex_.size()) colliderByIndex_.resize(id.index + 1);
    // A null component clears the slot, but only while it still holds this id; a late call for an
    // old id must not wipe out the collider that has since taken the slot.
    if (c) colliderByIndex_[id.index] = {id, c};
    else if (colliderByIndex_[id.index].id == id) colliderByIndex_[id.index] = {};
}

void PhysicsSystem::waitForBody(Collider2D& c) {
    // The flag and the list say the same thing and change together here and in stopWaiting; the
    // search keeps a collider from being listed twice.
    c.waitingForBody_ = true;
    if (std::find(waiting_.begin(), waiting_.end(), &c) == waiting_.end()) waiting_.push_back(&c);
}

void PhysicsSystem::stopWaiting(Collider2D& c) {
    c.waitingForBody_ = false;
    eraseFrom(waiting_, &c);
}

void PhysicsSystem::registerJoint(Joint2D& j) {
    if (j.syncIndex_ >= 0) return;
    j.syncIndex_ = static_cast<int>(joints_.size());
    joints_.push_back(&j);
}

void PhysicsSystem::unregisterJoint(Joint2D& j) {
    if (j.syncIndex_ < 0) return;
    const size_t i = static_cast<size_t>(j.syncIndex_);
    joints_[i] = joints_.back();
    joints_[i]->syncIndex_ = static_cast<int>(i);
    joints_.pop_back();
    j.syncIndex_ = -1;
}

Collider2D* PhysicsSystem::colliderComponent(ColliderId id) const {
    if (id.isNull() || id.index >= colliderByIndex_.size()) return nullptr;
    const auto& m = colliderByIndex_[id.index];
    // The whole id is compared, generation included: asking for slot 4 at generation 2 when the
    // slot now holds generation 3 gives null, not the newer collider.
    return m.id == id ? m.component : nullptr;
}

RigidBody2D* PhysicsSystem::bodyComponent(BodyId id) const {
    if (id.isNull() || id.index >= bodyByIndex_.size()) return nullptr;
    const auto& m = bodyByIndex_[id.index];
    return m.id == id ? m.component : nullptr;
}

// --- The frame -------------------------------------------------------------------------

ColliderPose PhysicsSystem::relativePose(const Affine2& body, const Affine2& m) {
    const Vec2 origin{body.tx, body.ty};
    const float a = rotationOf(body) * kDegToRad;
    const float c = std::cos(a), s = std::sin(a);
    // Takes out the body's turn but not its scale, because the physics bodies are unscaled. With
    // the body at (10, 0) turned 90 degrees, a collider at (10, 2) has the offset (0, 2), which
    // becomes (2, 0).
    auto unturn = [&](Vec2 v) { return Vec2{c * v.x + s * v.y, -s * v.x + c * v.y}; };
    const Vec2 xAxis = unturn({m.a, m.b});
    const Vec2 yAxis = unturn({m.c, m.d});
    ColliderPose pose;
    pose.position = unturn(Vec2{m.tx, m.ty} - origin);
    // The same reading of a mirror as Transform's: the y axis gives the turn, x the flip.
    if (Vec2::cross(xAxis, yAxis) < 0.f) {
        pose.angle = std::atan2(-yAxis.x, yAxis.y);
        pose.scale = {-xAxis.length(), yAxis.length()};
    } else {
        pose.angle = std::atan2(xAxis.y, xAxis.x);
        pose.scale = {xAxis.length(), yAxis.length()};
    }
    // Rounding in the sine and cosine leaves tiny values where zero is meant; they are snapped to
    // exactly zero.
    if (std::fabs(pose.position.x) < 1e-6f) pose.position.x = 0.f;
    if (std::fabs(pose.position.y) < 1e-6f) pose.position.y = 0.f;
    if (std::fabs(pose.angle) < 1e-6f) pose.angle = 0.f;
    return pose;
}

void PhysicsSystem::onPhase(FramePhase phase, Runtime& runtime) {
    if (phase != FramePhase::Physics) return;
    // The order matters: the collider and joint passes read each body's frame_, which this call
    // refreshes.
    pushBodyMoves();
    pushColliderChanges();
    pushJointChanges();
    // Cleared just before the step; dispatch sets it as soon as it calls a hook, and only then is
    // the second push of body moves needed.
    hooksRan_ = false;
    world_.advance(runtime.time().deltaTime);
    // Hooks may have moved objects by code; those moves win over the bodies' poses.
    if (hooksRan_) pushBodyMoves();
    writePoses();
}

void PhysicsSystem::pushBodyMoves() {
    for (RigidBody2D* rb : bodies_) {
        if (!world_.isValid(rb->body_)) continue;
        // Nothing up the object's chain has changed since its matrix was last read or
        // written: frame_ still holds it, and the body is where the object shows it.
        if (!rb->transform().changedSince(rb->syncStamp_)) continue;
        // The matrix and stamp are stored even if the move proves too small to push, so the next
        // pass can skip this body until its transform changes again.
        rb->frame_ = rb->transform().worldMatrix();
        rb->syncStamp_ = Transform::lastStamp();
        const Vec2 p{rb->frame_.tx, rb->frame_.ty};
        const float deg = rotationOf(rb->frame_);
        if (!moved(p, deg, rb->shownPosition_, rb->shownDegrees_)) continue;
        // Keep the body's angle continuous: hinge limits count whole turns.
        const float current = world_.angle(rb->body_);
        // Only the shortest turn is added. A body at 350 degrees whose object reads -5 is turned
        // by 5 to 355, not back by 355 to -5.
        const float turn = wrapDegrees(deg - current * kRadToDeg) * kDegToRad;
        world_.setTransform(rb->body_, p, current + turn);
        rb->shownPosition_ = p;
        rb->shownDegrees_ = deg;
    }
}

void PhysicsSystem::pushColliderChanges() {
    // Waiting for a body that has been removed since: such a collider stands on its own.
    for (Collider2D* c : std::vector<Collider2D*>(waiting_)) {
        // A collider whose body component exists but is not enabled goes on waiting; one with no
        // body component above it any more is built without it.
        RigidBody2D* rb = c->gameObject().getComponentInParent<RigidBody2D>();
        if (!rb || rb->isActiveAndEnabled()) c->build();
    }
    // Building never adds or removes colliders of this list.
    for (Collider2D* c : colliders_) {
        if (!c->live_) continue;
        if (c->waitingForBody_) continue;
        if (!world_.isValid(c->collider_)) {
            // Refused earlier: try again once the placement or scale has changed.
            if (c->refused_) {
                // Works out the pose the collider would have now and compares it with the one kept
                // in pose_, so a refused shape is not built afresh on every frame.
                const Affine2 m = c->transform().worldMatrix();
                ColliderPose want;
                if (RigidBody2D* rb = c->gameObject().getComponentInParent<RigidBody2D>())
                    want = relativePose(rb->transform().worldMatrix(), m);
                else
                    want.scale = scaleOf(m);
                if (!samePose(want, c->pose_)) c->build();
            }
            continue;
        }
        // Nothing up the chain has moved since the last look: the placement and the pose
        // in the body read as they did then, and the pose already matches.
        const bool unmoved = c->poseChecked_ && !c->transform().changedSince(c->poseStamp_);
        ColliderPose want;
        if (c->ownBody_) {
            if (!unmoved) {
                const Affine2 m = c->transform().worldMatrix();
                const Vec2 p{m.tx, m.ty};
                const float deg = rotationOf(m);
                if (moved(p, deg, c->shownPosition_, c->shownDegrees_)) {
                    // A collider with its own body carries its placement on that body, so only the
                    // scale is left for the pose inside it.
                    world_.setTransform(c->body_, p, deg * kDegToRad);
                    c->shownPosition_ = p;
                    c->shownDegrees_ = deg;
                }
                want.scale = scaleOf(m);
            }
        } else if (RigidBody2D* rb = bodyComponent(c->body_)) {
            // The body's matrix was read just before, in pushBodyMoves.
            if (!unmoved)
                want = &rb->gameObject() == &c->gameObject()
                           ? ColliderPose{{}, 0.f, scaleOf(rb->frame_)}
                           : relativePose(rb->frame_, c->transform().worldMatrix());
        } else {
            // The body behind this collider has no component in the table, so there is no frame to
            // measure against.
            continue;
        }
        c->poseStamp_ = Transform::lastStamp();
        c->poseChecked_ = true;
        // When unmoved, want was never filled in and must not be compared. A collider that moved
        // along with its body also ends here, as its relative pose comes out the same.
        if (!unmoved && !samePose(want, c->pose_)) {
            std::string error;
            if (world_.setColliderPose(c->collider_, want, &error)) {
                c->lastError_.clear();
            } else if (error != c->lastError_) {
                // The message is logged only when it differs from the last one, so a shape refused
                // for the same reason while it is being scaled does not fill the log.
                Log::line("collider " + c->gameObject().path() + " (" + c->shapeName() + ") not reshaped: " + error);
                c->lastError_ = error;
            }
            c->pose_ = want;  // a refused pose is not tried again until it changes
        }
        // Checked even for an unmoved collider, because the stamp test above only covers transform
        // changes.
        const int layer = c->gameObject().layer();
        if (layer != c->layer_) {
            world_.setColliderLayer(c->collider_, layer);
            c->layer_ = layer;
        }
    }
}

void PhysicsSystem::pushJointChanges() {
    for (Joint2D* j : joints_) {
        // Covers joints still waiting for a body as well as joints the world has dropped; each
        // gets another try in every physics phase.
        if (!world_.isValid(j->joint_)) {
            j->tryBuild();
            continue;
        }
        // A joint made at one scale holds its anchors at that scale: make it again.
        const RigidBody2D* own = bodyComponent(world_.jointBody(j->joint_));
        const Transform& shown = own ? own->transform() : j->transform();
        // The scale is read again only if another transform now supplies it or something up its
        // chain has changed.
        if (j->scaleFrom_ != &shown || shown.changedSince(j->scaleStamp_)) {
            const Vec2 s = own ? scaleOf(own->frame_) : j->transform().lossyScale();
            if (std::fabs(s.x - j->builtScale_.x) > kShapeTolerance ||
                std::fabs(s.y - j->builtScale_.y) > kShapeTolerance) {
                // With anchor (1, 0) a joint made at scale 1 holds 1 unit; at scale 2 it must hold
                // 2. drop comes first because tryBuild returns early while the old joint is valid.
                j->drop();
                j->tryBuild();
                continue;
            }
            j->scaleFrom_ = &shown;
            j->scaleStamp_ = Transform::lastStamp();
        }
        RigidBody2D* other = j->connectedBody.get();
        // Catches a connectedBody assigned directly to the field, and a body made again under a
        // new id. An empty reference changes nothing here; setConnectedBody(nullptr) is the way to
        // join to the world.
        if (other && other->hasBody() && other->bodyId() != j->builtConnected_) {
            world_.setConnectedBody(j->joint_, other->bodyId());
            j->builtConnected_ = other->bodyId();
        }
    }
}

void PhysicsSystem::writePoses() {
    if (orderDirty_) {
        writeOrder_ = bodies_;
        std::vector<std::pair<int, RigidBody2D*>> keyed;
        keyed.reserve(writeOrder_.size());
        for (RigidBody2D* rb : writeOrder_) keyed.emplace_back(depthOf(rb->gameObject()), rb);
        // Shallower objects come first: writing a parent's transform also carries its children
        // along, so a child's own world pose has to be written after it. The order is worked out
        // again only when bodies were added or released.
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < keyed.size(); ++i) writeOrder_[i] = keyed[i].second;
        orderDirty_ = false;
    }
    const float alpha = world_.interpolationAlpha();
    for (RigidBody2D* rb : writeOrder_) {
        BodyPose pose;
        // False means there is no pose to write for this body, and its transform is left alone.
        if (!world_.interpolatedIfMovable(rb->body_, alpha, pose)) continue;
        const float deg = wrapDegrees(pose.angle * kRadToDeg);
        // Skipping an unchanged pose leaves the transform untouched, so a resting body does not
        // look changed to the passes of the next frame.
        if (pose.position == rb->shownPosition_ && deg == rb->shownDegrees_) continue;
        Transform& t = rb->transform();
        // The body knows only x, y and the turn; z comes from the matrix last read or written.
        t.setPositionAndRotationZ(Vec3(pose.position, rb->frame_.tz), deg);
        rb->shownPosition_ = pose.position;
        rb->shownDegrees_ = deg;
        // Our own write: the next push need not read it back unless something else moves it.
        rb->frame_ = t.worldMatrix();
        rb->syncStamp_ = Transform::lastStamp();
    }
}

// --- Notices ---------------------------------------------------------------------------

void PhysicsSystem::dispatch(ObjectHandle target, const Collision& collision, NoticeKind kind, ColliderId self,
                             ColliderId other) {
    Component::Hook hook = Component::kContactBeginHook;
    switch (kind) {
        case NoticeKind::ContactBegin: hook = Component::kContactBeginHook; break;
        case NoticeKind::ContactStay: hook = Component::kContactStayHook; break;
        case NoticeKind::TriggerBegin: hook = Component::kTriggerBeginHook; break;
        case NoticeKind::TriggerStay: hook = Component::kTriggerStayHook; break;
    }
    GameObject* o = nullptr;
    bool lookUp = true;
    for (size_t i = 0;; ++i) {
        // Looked up again after each hook: it may destroy the object or either collider.
        if (lookUp) {
            o = runtime_.get(target);
            if (!o) return;
            // A hook can destroy either collider and so end the contact; the remaining components
            // are then not told about it.
            if (!colliderComponent(self) || !colliderComponent(other)) return;
            lookUp = false;
        }
        // The size is read on every pass, since a hook may add or remove components of this
        // object.
        if (i >= o->components().size()) return;
        Component* c = o->components()[i].get();
        // Components known to leave this hook empty are passed over without setting hooksRan_,
        // which saves both the new lookup and the extra push after the step.
        if (!c->isActiveAndEnabled() || c->hookFoundEmpty(hook)) continue;
        hooksRan_ = true;
        lookUp = true;
        switch (kind) {
            case NoticeKind::ContactBegin: c->onContactBegin(collision); break;
            case NoticeKind::ContactStay: c->onContactStay(collision); break;
            case NoticeKind::TriggerBegin: c->onTriggerBegin(collision); break;
            case NoticeKind::TriggerStay: c->onTriggerStay(collision); break;
        }
    }
}

void PhysicsSystem::onNotice(const ContactNotice& n) {
    // Each side gets the contact from its own point of view: a normal of (0, 1) reaches A as it is
    // and B as (0, -1), and the relative velocity is turned round likewise.
    for (int side = 0; side < 2; ++side) {
        const bool a = side == 0;
        Collider2D* self = colliderComponent(a ? n.colliderA : n.colliderB);
        Collider2D* other = colliderComponent(a ? n.colliderB : n.colliderA);
        if (!self || !other) continue;  // gone since the step (destroyed by an earlier hook)
        RigidBody2D* selfBody = bodyComponent(a ? n.bodyA : n.bodyB);
        RigidBody2D* otherBody = bodyComponent(a ? n.bodyB : n.bodyA);
        Collision col;
        col.collider = self;
        col.otherCollider = other;
        col.other = &other->gameObject();
        col.otherBody = otherBody ? &otherBody->gameObject() : nullptr;
        col.normal = a ? n.normal : -n.normal;
        col.point = n.point;
        col.normalImpulse = n.normalImpulse;
        col.relativeVelocity = a ? n.relativeVelocity : -n.relativeVelocity;
        // Handles are taken before the first dispatch, because a hook there may destroy these
        // objects and leave the pointers dangling.
        const ObjectHandle colliderObject = self->gameObject().handle();
        const ObjectHandle bodyObject = selfBody ? selfBody->gameObject().handle() : ObjectHandle{};
        const ColliderId selfId = a ? n.colliderA : n.colliderB;
        const ColliderId otherId = a ? n.colliderB : n.colliderA;
        dispatch(colliderObject, col, n.kind, selfId, otherId);
        // The body's object hears of it too when the collider sits on another object; the
        // comparison keeps an object that carries both from being told twice.
        if (!bodyObject.isNull() && bodyObject != colliderObject) dispatch(bodyObject, col, n.kind, selfId, otherId);
    }
}

// --- Queries ---------------------------------------------------------------------------

Collider2D* PhysicsSystem::overlapCircle(Vec2 center, float radius, uint32_t layerMask) const {
    // A null id, as well as one without a component in the table, comes back as a null pointer.
    return colliderComponent(world_.overlapCircle(center, radius, layerMask));
}

std::vector<Collider2D*> PhysicsSystem::overlapCircleAll(Vec2 center, float radius, uint32_t layerMask) const {
    std::vector<Collider2D*> out;
    // Ids without a component are left out, so the result holds no null pointers and can be
    // shorter than the world's list.
    for (ColliderId id : world_.overlapCircleAll(center, radius, layerMask))
        if (Collider2D* c = colliderComponent(id)) out.push_back(c);
    return out;
}

std::optional<CastHit> PhysicsSystem::circleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                                 uint32_t layerMask) const {
    return world_.circleCast(origin, radius, direction, distance, layerMask);
}

std::optional<CastHit> PhysicsSystem::circleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                                 const PhysicsWorld::CastFilter& accept, uint32_t layerMask) const {
    return world_.circleCast(origin, radius, direction, distance, accept, layerMask);
}

}  // namespace engine
