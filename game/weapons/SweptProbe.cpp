/*
 * Sweeps a circle along one move and returns the first collider the caller wants.
 */
#include "game/weapons/SweptProbe.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"

namespace game {

std::optional<engine::CastHit> SweptProbe::first(const engine::PhysicsSystem& physics, engine::Vec2 centre,
                                                  float radius, engine::Vec2 step, const Wanted& wanted) {
    const float length = step.length();
    // Leaves before the division below; written this way it also turns away a NaN length.
    if (!(length > 0.f)) return std::nullopt;
    const engine::Vec2 heading = step * (1.f / length);
    auto accept = [&](const engine::CastHit& h) {
        // Fraction 0 means touching from the start: head-on gives -1 and counts, sliding along
        // gives 0 and is passed over.
        if (h.fraction == 0.f && engine::Vec2::dot(heading, h.normal) > -kIntoSurface) return false;
        const engine::Collider2D* c = physics.colliderComponent(h.collider);
        return c && wanted(*c);
    };
    return physics.circleCast(centre, radius, heading, length, accept);
}

}  // namespace game
