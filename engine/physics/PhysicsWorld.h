#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/physics/BodyDef.h"
#include "engine/physics/CastHit.h"
#include "engine/physics/ColliderDef.h"
#include "engine/physics/ColliderShapeCache.h"
#include "engine/physics/ContactCollector.h"
#include "engine/physics/ContactNotice.h"
#include "engine/physics/ContactNoticeListener.h"
#include "engine/physics/JointDef.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/ShapeMass.h"
#include "engine/physics/SlotPool.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Joint;

namespace engine {

// Our physics layer over one b2World. It owns every body, collider and joint and hands
// out generational ids for them; nothing outside holds Box2D pointers.
//
// Time: advance() runs fixed steps of 0.02 s (scaled time) as the accumulated time allows;
// after each step its contact and trigger notices go to the listener, one per pair of
// colliders. Between steps, interpolated() places bodies between the last two steps.
//
// Misuse (a stale id, a NaN, a degenerate shape) is logged and ignored: no bad value ever
// reaches Box2D, whose assertions would abort the process. Removing something already
// gone is not misuse and is silent. Calls that build shapes take an optional error string:
// given one, they fill it instead of logging, so the caller can log with its own context.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- Time -----------------------------------------------------------------------
    // Adds scaledDt (seconds, already times the time scale) and runs every whole step it
    // makes up; returns the number of steps run. At time scale 0 nothing runs.
    int advance(float scaledDt);
    // One fixed step now, with its notices; for tests and tools.
    void step();
    // Where the accumulated time sits between the last step and the next, 0..1.
    float interpolationAlpha() const;
    uint64_t stepCount() const { return stepCount_; }
    // Not owned; may be null. Notices of steps without a listener are dropped.
    void setListener(ContactNoticeListener* listener) { listener_ = listener; }
    void setGravity(Vec2 gravity);
    Vec2 gravity() const;

    // --- Bodies ---------------------------------------------------------------------
    BodyId createBody(const BodyDef& def);
    // Removes the body with its colliders and the joints attached to it. During notice
    // delivery the removal waits until the step's notices are all delivered.
    void destroyBody(BodyId id);
    bool isValid(BodyId id) const { return bodies_.contains(id); }

    BodyType bodyType(BodyId id) const;
    // Keeps the configured mass (Box2D would recompute it from the shapes).
    void setBodyType(BodyId id, BodyType type);
    float mass(BodyId id) const;
    void setMass(BodyId id, float kg);
    // Rotational inertia about the centre of mass (kg·units²), as Box2D uses it.
    float inertia(BodyId id) const;
    float gravityScale(BodyId id) const;
    void setGravityScale(BodyId id, float scale);
    float linearDrag(BodyId id) const;
    void setLinearDrag(BodyId id, float drag);
    float angularDrag(BodyId id) const;
    void setAngularDrag(BodyId id, float drag);

    Vec2 velocity(BodyId id) const;
    void setVelocity(BodyId id, Vec2 v);
    float angularVelocity(BodyId id) const;
    void setAngularVelocity(BodyId id, float radPerSecond);

    // Forces act during the next step only (Box2D's accumulator, cleared after each step):
    // a force F on mass m changes the velocity by F * 0.02 / m. They wake the body and do
    // nothing on static and kinematic bodies. Newtons; torque in N·units.
    void addForce(BodyId id, Vec2 force);
    void addForceAtPoint(BodyId id, Vec2 force, Vec2 worldPoint);
    void addTorque(BodyId id, float torque);

    // Placement after the last step (not interpolated).
    BodyPose pose(BodyId id) const;
    Vec2 position(BodyId id) const { return pose(id).position; }
    float angle(BodyId id) const { return pose(id).angle; }
    Vec2 worldCenterOfMass(BodyId id) const;
    // Moves the body at once (a teleport: interpolation starts from here) and wakes it.
    void setTransform(BodyId id, Vec2 position, float angleRadians);
    // Between the previous step's placement (alpha 0) and the last one's (alpha 1).
    BodyPose interpolated(BodyId id, float alpha) const;
    BodyPose interpolated(BodyId id) const { return interpolated(id, interpolationAlpha()); }
    // The same for a body that can move (dynamic or kinematic); false, silently, for a
    // static body or a stale id. The physics phase asks it of every body each frame.
    bool interpolatedIfMovable(BodyId id, float alpha, BodyPose& out) const;

    bool isAwake(BodyId id) const;
    void setAwake(BodyId id, bool awake);
    void setSleepingAllowed(BodyId id, bool allowed);
    bool fixedRotation(BodyId id) const;
    void setFixedRotation(BodyId id, bool fixed);
    void setBullet(BodyId id, bool bullet);
    bool isBodyEnabled(BodyId id) const;
    // A disabled body keeps its colliders and joints but takes no part in steps, contacts
    // or queries; its contact pairs end.
    void setBodyEnabled(BodyId id, bool enabled);

    uint64_t bodyOwner(BodyId id) const;
    void setBodyOwner(BodyId id, uint64_t owner);
    const std::vector<ColliderId>& collidersOf(BodyId id) const;

    // --- Colliders ------------------------------------------------------------------
    // Builds the collider in the body's space. An outline or size that cannot make a valid
    // shape is refused with a log line (or *error): the result is an empty id. A disabled
    // def makes a collider without fixtures, built when it is enabled.
    ColliderId addCollider(BodyId body, const ColliderDef& def, std::string* error = nullptr);
    // Removes it (delayed like destroyBody during notice delivery).
    void removeCollider(ColliderId id);
    bool isValid(ColliderId id) const { return colliders_.contains(id); }

    BodyId colliderBody(ColliderId id) const;
    uint64_t colliderOwner(ColliderId id) const;
    void setColliderOwner(ColliderId id, uint64_t owner);
    const ColliderDef* colliderDef(ColliderId id) const;
    bool isColliderEnabled(ColliderId id) const;
    // Disabling destroys the Box2D fixtures (the collider's pairs end); enabling builds
    // them again from the definition.
    void setColliderEnabled(ColliderId id, bool enabled);
    // Rebuilds the fixtures: the collider's pairs end and begin again as the new kind.
    void setColliderTrigger(ColliderId id, bool trigger);
    void setColliderLayer(ColliderId id, int layer);
    void setColliderMaterial(ColliderId id, float friction, float restitution);
    // Rebuilds the fixtures for a new placement or scale of the collider in its body.
    // Returns false (keeping the old shape) when the new one is refused.
    bool setColliderPose(ColliderId id, const ColliderPose& pose, std::string* error = nullptr);
    // Rebuilds from new geometry; the collider's trigger, layer, material, owner and
    // enabled state come from def as well. On refusal the old collider stays as it was.
    bool setColliderGeometry(ColliderId id, const ColliderDef& def, std::string* error = nullptr);
    // Number of Box2D fixtures the collider is made of now (0 while disabled).
    int fixtureCount(ColliderId id) const;
    // World bounding box of the collider's fixtures; false when it has none.
    bool colliderBounds(ColliderId id, Vec2& min, Vec2& max) const;

    // --- Joints ---------------------------------------------------------------------
    JointId createJoint(const JointDef& def);
    void destroyJoint(JointId id);
    bool isValid(JointId id) const { return joints_.contains(id); }
    bool isJointEnabled(JointId id) const;
    // Disabling destroys the Box2D joint and remembers it; enabling makes it again with
    // the same anchors and reference angle, so the bodies are pulled back together.
    void setJointEnabled(JointId id, bool enabled);
    BodyId jointBody(JointId id) const;
    BodyId connectedBody(JointId id) const;
    // Joins the joint to another body (or, with an empty id, to the world at the anchor's
    // present place). With autoConnectedAnchor the bodies stay where they are.
    void setConnectedBody(JointId id, BodyId body);
    // When its connected body is destroyed a joint holds nothing (it does not fall back to
    // the world) until it is connected again.
    bool isJointDetached(JointId id) const;
    // The joint's Box2D joint exists: enabled, both bodies there and not detached.
    bool isJointActive(JointId id) const;
    const JointDef* jointDef(JointId id) const;
    // World positions of the two anchors (they coincide while a hinge holds).
    bool jointAnchors(JointId id, Vec2& onBody, Vec2& onConnected) const;

    // --- Queries (they see triggers; layers outside the mask are skipped) -------------
    // The collider overlapping the circle whose surface is nearest the centre (deepest
    // when the centre is inside several); empty when none.
    ColliderId overlapCircle(Vec2 center, float radius, uint32_t layerMask = physics::kDefaultQueryMask) const;
    // Every collider overlapping the circle, nearest first, each once.
    std::vector<ColliderId> overlapCircleAll(Vec2 center, float radius,
                                             uint32_t layerMask = physics::kDefaultQueryMask) const;
    // The first collider a circle meets moving from origin along direction for distance.
    std::optional<CastHit> circleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                      uint32_t layerMask = physics::kDefaultQueryMask) const;
    // The first hit that `accept` takes, one fixture at a time: a caller can look past what
    // it does not care about (a surface it is leaving, a kind of collider) at what lies behind.
    using CastFilter = std::function<bool(const CastHit&)>;
    std::optional<CastHit> circleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                      const CastFilter& accept,
                                      uint32_t layerMask = physics::kDefaultQueryMask) const;

    // The Box2D world underneath, for benchmarks that copy it to step a bare twin beside
    // ours. Read it only: a change made through it bypasses every record of this layer.
    const b2World& box2dWorld() const { return *world_; }

    // Counts, for tests and the debug overlay.
    size_t bodyCount() const { return bodyCount_; }
    // The ids of every live body, in slot order (health scans walk them between frames).
    std::vector<BodyId> bodyIds() const;
    size_t liveContactPairs() const { return collector_.livePairCount(); }

private:
    struct BodyRecord {
        b2Body* body = nullptr;
        uint64_t owner = 0;
        float mass = physics::kDefaultMass;
        BodyPose previous{};
        BodyPose current{};
        std::vector<ColliderId> colliders;
        std::vector<JointId> joints;  // joints naming this body as either side
        bool pendingDestroy = false;
        bool dying = false;           // being destroyed: no mass updates
    };
    struct ColliderRecord {
        BodyId body{};
        ColliderDef def{};
        std::vector<b2Fixture*> fixtures;
        ShapeMass massPart{};         // of the solid fixtures, at unit density, body space
        bool pendingDestroy = false;
    };
    struct JointRecord {
        JointDef def{};
        b2Joint* joint = nullptr;
        // Anchors, reference angle and length as first worked out, so a re-enabled joint
        // pulls the bodies back to where they were joined.
        bool resolved = false;
        float referenceAngle = 0.f;
        bool detached = false;        // its connected body was destroyed
        bool pendingDestroy = false;
    };

    BodyRecord* body(BodyId id, const char* what);
    const BodyRecord* body(BodyId id, const char* what) const;
    ColliderRecord* collider(ColliderId id, const char* what);
    const ColliderRecord* collider(ColliderId id, const char* what) const;
    JointRecord* joint(JointId id, const char* what);
    const JointRecord* joint(JointId id, const char* what) const;

    bool buildFixtures(ColliderId id, ColliderRecord& rec, std::string* error);
    void destroyFixtures(ColliderId id, ColliderRecord& rec);
    void applyConfiguredMass(BodyRecord& rec);
    void trackStillSensors(const ColliderRecord& rec, int delta);
    bool makeJoint(JointId id, JointRecord& rec);
    void dropJoint(JointRecord& rec);
    void resolveJoint(JointRecord& rec);
    void unlinkJoint(JointId id, BodyId body);
    void destroyBodyNow(BodyId id);
    void removeColliderNow(ColliderId id);
    void destroyJointNow(JointId id);
    void recordPosesAndStillTriggers();
    void boxStillSensors();
    bool nearStillSensor(const b2Body* kinematic, Vec2 min, Vec2 max) const;
    void queryStillTriggers(b2Body* kinematic);
    void deliver();
    void flushPending();
    bool colliderQueryable(const b2Fixture* f, uint32_t layerMask) const;
    void gatherCandidates(Vec2 min, Vec2 max, uint32_t layerMask) const;
    b2Body* ground();

    std::unique_ptr<b2World> world_;
    ContactCollector collector_;
    ColliderShapeCache shapeCache_;
    SlotPool<BodyRecord, BodyTag> bodies_;
    SlotPool<ColliderRecord, ColliderTag> colliders_;
    SlotPool<JointRecord, JointTag> joints_;
    size_t bodyCount_ = 0;
    b2Body* ground_ = nullptr;  // the world side of joints with no connected body
    ContactNoticeListener* listener_ = nullptr;
    double accumulator_ = 0.0;  // scaled seconds not yet stepped
    uint64_t stepCount_ = 0;
    // Sensor fixtures on static and kinematic bodies, any order. While there are none, no
    // pair of non-dynamic bodies can hold a trigger, and the per-step pass that finds the
    // pairs Box2D never makes is skipped; otherwise their boxes let that pass skip the
    // tree query of every solid kinematic fixture that no such sensor comes near.
    std::vector<b2Fixture*> stillSensors_;
    struct StillSensorBox {
        const b2Body* body = nullptr;
        Vec2 min{}, max{};
    };
    std::vector<StillSensorBox> stillSensorBoxes_;  // worked out again every step
    bool stepping_ = false;
    bool delivering_ = false;
    std::vector<BodyId> pendingBodies_;
    std::vector<ColliderId> pendingColliders_;
    std::vector<JointId> pendingJoints_;
    std::vector<ContactCollector::Result> results_;  // reused every step
    mutable std::vector<b2Fixture*> candidates_;
};

}  // namespace engine
