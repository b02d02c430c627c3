#pragma once
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/physics/PhysicsIds.h"

class b2Body;
class b2Contact;
class b2Fixture;

namespace engine {

// Gathers Box2D's per-fixture contact callbacks during a step into one record per pair of
// colliders, and turns them into begin / stay results after the step. It only records:
// nothing is created or destroyed from a callback. Fixture user data holds the packed
// ColliderId of the fixture's collider.
class ContactCollector final : public b2ContactListener {
public:
    // One pair's result for a step; the world adds kinds, owners and ids of bodies.
    struct Result {
        ColliderId a{};
        ColliderId b{};
        b2Body* bodyA = nullptr;
        b2Body* bodyB = nullptr;
        bool begin = false;
        float normalImpulse = 0.f;  // summed over all contact points of the pair in the step
        bool hasGeometry = false;   // normal and point are set (solid contacts only)
        Vec2 normal{};              // from a to b
        Vec2 point{};
        bool hasApproachVelocity = false;
        Vec2 approachVelocity{};    // b's velocity minus a's when the pair began to touch
    };

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

    // The pass that finds pairs Box2D never makes (a trigger among non-dynamic bodies)
    // reports each overlapping fixture pair it finds for the step stamped `step`.
    void markQueryTouch(b2Fixture* a, b2Fixture* b, uint64_t step);

    // After step `step` (and its query pass): appends a result for every pair that began
    // or stays, then clears the step's sums and forgets pairs that no longer touch.
    // Stay results are left out while both bodies sleep.
    void collect(uint64_t step, std::vector<Result>& out);

    // Forgets every pair of a collider that is being removed or disabled; a pair that is
    // found again later begins anew.
    void dropCollider(ColliderId id);

    size_t livePairCount() const { return pairs_.size() - freePairs_.size(); }

private:
    struct Pair {
        ColliderId a{};
        ColliderId b{};
        b2Body* bodyA = nullptr;
        b2Body* bodyB = nullptr;
        int32_t fixtureContacts = 0;  // Box2D contacts of the pair now touching
        bool queryTouching = false;   // found by the query pass (see markQueryTouch)
        uint64_t queryStep = 0;
        bool wasTouching = false;     // touching at the end of the previous step
        bool touchedThisStep = false; // a fixture contact began during this step
        bool live = false;
        float impulse = 0.f;
        float bestContactImpulse = -1.f;
        // The fixture contact with the largest impulse of the step; its geometry is read
        // once, in collect (contacts live on until the step ends).
        b2Contact* bestContact = nullptr;
        bool bestFlipped = false;
        bool hasGeometry = false;
        Vec2 normal{};
        Vec2 point{};
        bool hasApproachVelocity = false;
        Vec2 approachVelocity{};
    };

    uint32_t find(ColliderId a, ColliderId b) const;
    uint32_t findOrCreate(ColliderId a, ColliderId b, b2Body* bodyA, b2Body* bodyB);
    void release(uint32_t pairIndex);
    std::vector<uint32_t>& listOf(ColliderId id);
    static void recordGeometry(Pair& p, b2Contact* contact, bool flipped);

    static constexpr uint32_t kNone = 0xffffffffu;
    std::vector<Pair> pairs_;
    std::vector<uint32_t> freePairs_;
    std::vector<std::vector<uint32_t>> byCollider_;  // pair indices per collider slot
};

}  // namespace engine
