#pragma once
#include <optional>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/physics/CastHit.h"

namespace engine {
class CircleCollider2D;
class Collider2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

// Flies the rocket: straight along movingDir at |movingDir| * speed units per second,
// moved by code, untouched by gravity. Once its picture is out of every view it stops and
// is gone 3 s later.
//
// A frame's move (1.25 units at full speed) is longer than many walls are thick, and the
// trigger contact of its circle only sees where the physics step finds it. So each frame
// the circle is swept along the move: at the first thing that sets a rocket off (as
// Rocket::explodesOn tells) the rocket stops at the touching point and its Bomb goes off
// there. The sweep runs once the circle is armed (0.1 s after launch), as the trigger does.
class BulletRocket : public engine::Component {
public:
    static constexpr float kOutOfViewLifetime = 3.f;

    engine::Ref<engine::SpriteRenderer> bullet;
    engine::Vec2 movingDir{0.f, 1.f};
    float speed = 50.f;
    float power = 1.5f;

    // movingDir = value * power. The weapon calls it right after creating the rocket.
    void setMovingDir(engine::Vec2 value);

    void onStart() override;
    void update() override;

    static void describe(engine::TypeBuilder<BulletRocket>& t);

private:
    // True for what the rocket explodes on at this moment of its flight.
    bool setsOff(const engine::Collider2D& collider) const;
    // The first thing that sets the rocket off on a move by `step`; its fraction is of `step`.
    std::optional<engine::CastHit> sweep(engine::Vec2 step) const;
    // The circle's world radius: its radius times the larger of the object's scales.
    float tipRadius() const;

    engine::Ref<engine::CircleCollider2D> tip_;  // the trigger circle the sweep moves
    bool stopped_ = false;
};

}  // namespace game
