#include "game/weapons/BulletRocket.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void BulletRocket::setMovingDir(engine::Vec2 value) {
    movingDir = value * power;
    // The picture points along +x; when it sits on a child it turns to show the way the
    // rocket flies (the rocket itself stays unrotated).
    engine::SpriteRenderer* picture = bullet.get();
    if (picture && &picture->gameObject() != &gameObject() && movingDir.sqrLength() > 0.f)
        picture->gameObject().transform().setRotationZ(std::atan2(movingDir.y, movingDir.x) * 57.29578f);
}

void BulletRocket::update() {
    const engine::SpriteRenderer* picture = bullet.get();
    if (stopped_ || !picture || !picture->isVisible()) {
        stopped_ = true;
        runtime().destroy(gameObject(), kOutOfViewLifetime);
        return;
    }
    engine::Vec2 p = transform().position().xy() + movingDir * (speed * runtime().time().deltaTime);
    transform().setPosition({p.x, p.y, 0.f});
}

void BulletRocket::describe(engine::TypeBuilder<BulletRocket>& t) {
    t.field("bullet", &BulletRocket::bullet)
        .field("movingDir", &BulletRocket::movingDir)
        .field("speed", &BulletRocket::speed)
        .field("power", &BulletRocket::power);
}

}  // namespace game
