#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Collision.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/physics/ContactNoticeListener.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider2D;
class Joint2D;
class RigidBody2D;

// The runtime's physics: one PhysicsWorld and the components that use it. In the physics
// phase of each frame it
//   1. pushes moves made by code into the world (a moved object teleports its body; a
//      changed scale or child placement reshapes its colliders; a changed layer is taken),
//   2. runs the fixed steps the frame's scaled time allows, delivering each step's notices
//      to the components of the objects involved (see onNotice),
//   3. writes the bodies' poses back to their objects, interpolated between the last two
//      steps, parents before children.
// Components find it through PhysicsSystem::of(runtime), which registers it on first use.
class PhysicsSystem final : public FrameSystem, public ContactNoticeListener {
public:
    explicit PhysicsSystem(Runtime& runtime);
    ~PhysicsSystem() override;

    static PhysicsSystem& of(Runtime& runtime);

    PhysicsWorld& world() { return world_; }
    const PhysicsWorld& world() const { return world_; }

    void onPhase(FramePhase phase, Runtime& runtime) override;

    // A notice goes to every live component on the collider's object and, when the body
    // is on another object, on the body's object, for both sides of the pair; each side's
    // Collision names the other. Hooks may destroy objects: each is looked up again
    // before its next call, and a side whose collider has gone is skipped.
    void onNotice(const ContactNotice& notice) override;

    // Queries answered with components (over the default query layers unless told).
    Collider2D* overlapCircle(Vec2 center, float radius, uint32_t layerMask = physics::kDefaultQueryMask) const;
    std::vector<Collider2D*> overlapCircleAll(Vec2 center, float radius,
                                              uint32_t layerMask = physics::kDefaultQueryMask) const;
    std::optional<CastHit> circleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                      uint32_t layerMask = physics::kDefaultQueryMask) const;
    std::optional<CastHit> circleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                      const PhysicsWorld::CastFilter& accept,
                                      uint32_t layerMask = physics::kDefaultQueryMask) const;

    // The live component behind an id, or null.
    Collider2D* colliderComponent(ColliderId id) const;
    RigidBody2D* bodyComponent(BodyId id) const;

    // Where the collider object sits in the body object's frame (position and angle of the
    // body object, no scale): placement, turn and scale of its geometry. Both are world
    // matrices (Transform::worldMatrix).
    static ColliderPose relativePose(const Affine2& body, const Affine2& collider);

private:
    friend class RigidBody2D;
    friend class Collider2D;
    friend class Joint2D;

    template <typename IdT, typename T>
    struct Mapped {
        IdT id{};
        T* component = nullptr;
    };

    void registerBody(RigidBody2D& rb);
    void releaseBody(RigidBody2D& rb);
    void bodyMade(RigidBody2D& rb);
    void registerCollider(Collider2D& c);
    void unregisterCollider(Collider2D& c);
    void mapCollider(ColliderId id, Collider2D* c);
    void waitForBody(Collider2D& c);
    void stopWaiting(Collider2D& c);
    void registerJoint(Joint2D& j);
    void unregisterJoint(Joint2D& j);

    void pushBodyMoves();
    void pushColliderChanges();
    void pushJointChanges();
    void writePoses();
    void dispatch(ObjectHandle target, const Collision& collision, NoticeKind kind, ColliderId self,
                  ColliderId other);

    Runtime& runtime_;
    PhysicsWorld world_;
    std::vector<RigidBody2D*> bodies_;      // live bodies, any order
    std::vector<RigidBody2D*> writeOrder_;  // the same, shallowest object first
    bool orderDirty_ = false;
    std::vector<Collider2D*> colliders_;    // live colliders
    std::vector<Collider2D*> waiting_;      // live colliders whose RigidBody2D is not live
    std::vector<Joint2D*> joints_;          // live joints
    std::vector<Mapped<BodyId, RigidBody2D>> bodyByIndex_;
    std::vector<Mapped<ColliderId, Collider2D>> colliderByIndex_;
    bool hooksRan_ = false;                 // notices were delivered in this phase
};

}  // namespace engine
