#include "game/weapons/BulletRocket.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/weapons/Bomb.h"
#include "game/weapons/Rocket.h"
#include "game/weapons/SweptProbe.h"

namespace game {

void BulletRocket::setMovingDir(engine::Vec2 value) {
    movingDir = value * power;
    // The picture points along +x; when it sits on a child it turns to show the way the
    // rocket flies (the rocket itself stays unrotated).
    engine::SpriteRenderer* picture = bullet.get();
    if (picture && &picture->gameObject() != &gameObject() && movingDir.sqrLength() > 0.f)
        picture->gameObject().transform().setRotationZ(std::atan2(movingDir.y, movingDir.x) * 57.29578f);
}

void BulletRocket::onStart() {
    // The circle starts disabled (Rocket arms it), hence the search among disabled ones.
    tip_.reset(gameObject().getComponentInChildren<engine::CircleCollider2D>(true));
    if (!tip_) engine::Log::line("BulletRocket " + gameObject().name() + ": no circle collider; nothing sets it off");
}

void BulletRocket::update() {
    const engine::SpriteRenderer* picture = bullet.get();
    if (stopped_ || !picture || !picture->isVisible()) {
        stopped_ = true;
        runtime().destroy(gameObject(), kOutOfViewLifetime);
        return;
    }
    const engine::Vec2 from = transform().position().xy();
    const engine::Vec2 step = movingDir * (speed * runtime().time().deltaTime);
    if (auto met = sweep(step)) {
        const engine::Vec2 p = from + step * met->fraction;
        transform().setPosition({p.x, p.y, 0.f});
        Bomb* bomb = gameObject().getComponent<Bomb>();
        if (bomb) bomb->forceDestroy({0.f, 0.f});
        // A bomb that may not go off now (the level is not active) stays armed: the rocket
        // flies on as it would have through the trigger.
        if (bomb && bomb->isExploed) return;
    }
    const engine::Vec2 p = from + step;
    transform().setPosition({p.x, p.y, 0.f});
}

bool BulletRocket::setsOff(const engine::Collider2D& collider) const {
    return Rocket::explodesOn(collider.gameObject());
}

float BulletRocket::tipRadius() const {
    const engine::CircleCollider2D* circle = tip_.get();
    if (!circle) return 0.f;
    const engine::Vec2 scale = circle->transform().lossyScale();
    return circle->radius * std::max(std::abs(scale.x), std::abs(scale.y));
}

std::optional<engine::CastHit> BulletRocket::sweep(engine::Vec2 step) const {
    // Until Rocket arms the circle nothing sets the rocket off, as with the trigger alone:
    // it leaves the shooter and whatever stands at the muzzle behind, and levels count on it.
    const engine::CircleCollider2D* circle = tip_.get();
    if (!circle || !circle->enabled()) return std::nullopt;
    const engine::Vec2 centre = circle->transform().transformPoint(circle->offset);
    return SweptProbe::first(engine::PhysicsSystem::of(runtime()), centre, tipRadius(), step,
                             [this](const engine::Collider2D& c) { return setsOff(c); });
}

void BulletRocket::describe(engine::TypeBuilder<BulletRocket>& t) {
    t.field("bullet", &BulletRocket::bullet)
        .field("movingDir", &BulletRocket::movingDir)
        .field("speed", &BulletRocket::speed)
        .field("power", &BulletRocket::power);
}

}  // namespace game
