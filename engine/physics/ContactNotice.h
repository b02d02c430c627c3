#pragma once
#include <cstdint>

#include "engine/core/Vec2.h"
#include "engine/physics/PhysicsIds.h"

namespace engine {

enum class NoticeKind : uint8_t {
    ContactBegin,  // two solid colliders touched during this step and did not before it
    ContactStay,   // they touched before and still do (not sent while both bodies sleep)
    TriggerBegin,  // the same for a pair in which at least one collider is a trigger
    TriggerStay,
};

// One notice per collider pair per step, produced after the step, however many Box2D
// fixtures and contact points the two colliders have.
struct ContactNotice {
    NoticeKind kind = NoticeKind::ContactBegin;
    ColliderId colliderA{};
    ColliderId colliderB{};
    BodyId bodyA{};
    BodyId bodyB{};
    uint64_t colliderOwnerA = 0;
    uint64_t colliderOwnerB = 0;
    uint64_t bodyOwnerA = 0;
    uint64_t bodyOwnerB = 0;

    // Unit normal pointing from A to B, taken from the fixture contact that carried the
    // largest impulse in the step. Zero for triggers.
    Vec2 normal{};
    // A representative world point: the mean of that contact's points. For triggers, the
    // centre of the overlap of the two colliders' bounding boxes.
    Vec2 point{};
    // Sum of the normal impulses (kg·units/s) of every contact point of the pair over the
    // step, time-of-impact sub-steps included. For a contact that begins, these are the
    // impulses of the step in which it began. Zero for triggers.
    float normalImpulse = 0.f;
    // Velocity of B's body minus A's (units/s): for a pair that begins, as they met,
    // before the solver stopped them; for a stay, at the step's end.
    Vec2 relativeVelocity{};

    bool isTrigger() const { return kind == NoticeKind::TriggerBegin || kind == NoticeKind::TriggerStay; }
    bool isBegin() const { return kind == NoticeKind::ContactBegin || kind == NoticeKind::TriggerBegin; }
};

}  // namespace engine
