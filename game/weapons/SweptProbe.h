#pragma once
#include <functional>
#include <optional>

#include "engine/core/Vec2.h"
#include "engine/physics/CastHit.h"

namespace engine {
class Collider2D;
class PhysicsSystem;
}  // namespace engine

namespace game {

// What a projectile moved by code meets on its way through one frame. Such a move (1.25 units
// at 75 units per second) is longer than many walls are thick, so a probe that only looks where
// the move ends steps over them; sweeping the probe circle along the move does not.
class SweptProbe {
public:
    // A collider the probe starts in counts only when the move goes into it by more than this
    // (cosine against its normal): skimming along the ground or leaving a surface just met is
    // not meeting it.
    static constexpr float kIntoSurface = 1e-4f;

    // Which colliders the caller cares about; the sweep looks past every other one.
    using Wanted = std::function<bool(const engine::Collider2D&)>;

    // The first wanted collider the circle of `radius` at `centre` meets moving by `step`
    // (default query layers, triggers included); empty for no move or when it meets none.
    // The hit's fraction is of `step`.
    static std::optional<engine::CastHit> first(const engine::PhysicsSystem& physics, engine::Vec2 centre,
                                                float radius, engine::Vec2 step, const Wanted& wanted);
};

}  // namespace game
