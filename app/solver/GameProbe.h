#pragma once
#include "engine/core/Vec2.h"

namespace engine {
class Runtime;
}
namespace game {
class LevelManager;
}

namespace app::solver {

// Reads what the search needs from a running level: the level manager's state, the gun,
// projectiles in flight, whether anything still moves, and how near a projectile is to a
// living enemy. Everything is looked up afresh on each call: the level may have been
// placed again since the last one.
class GameProbe {
public:
    explicit GameProbe(engine::Runtime& runtime) : runtime_(runtime) {}

    game::LevelManager* level() const;
    // The level is placed and takes shots.
    bool playable() const;
    bool gunPosition(engine::Vec2& out) const;
    // The part of the world a touch may land on: the camera's view less a margin.
    bool touchArea(engine::Vec2& min, engine::Vec2& max) const;
    // Weapon dialog and GunSelect button centres, in world units.
    bool weaponButton(engine::Vec2& out) const;
    bool dialogChoice(const char* buttonName, engine::Vec2& out) const;
    bool dialogShowing() const;

    bool projectileInFlight() const;
    // Something tracked for settling (a figure, a plank...) moved this frame.
    bool anythingMoving() const;
    bool retryShowing() const;
    float nearestProjectileToEnemy() const;

private:
    engine::Runtime& runtime_;
};

}  // namespace app::solver
