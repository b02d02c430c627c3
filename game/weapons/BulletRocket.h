#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// Flies the rocket: straight along movingDir at |movingDir| * speed units per second,
// moved by code, untouched by gravity. Once its picture is out of every view it stops and
// is gone 3 s later.
class BulletRocket : public engine::Component {
public:
    static constexpr float kOutOfViewLifetime = 3.f;

    engine::Ref<engine::SpriteRenderer> bullet;
    engine::Vec2 movingDir{0.f, 1.f};
    float speed = 50.f;
    float power = 1.5f;

    // movingDir = value * power. The weapon calls it right after creating the rocket.
    void setMovingDir(engine::Vec2 value);

    void update() override;

    static void describe(engine::TypeBuilder<BulletRocket>& t);

private:
    bool stopped_ = false;
};

}  // namespace game
