/*
 * Switches the grenade's two colliders on in turn after it starts, and sets off the Bomb beside it
 * when a figure touches it.
 */
#include "game/weapons/Genenader.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/weapons/Bomb.h"

namespace game {

void Genenader::onStart() { startRoutine(enableColliders()); }

engine::Routine Genenader::enableColliders() {
    co_await engine::WaitSeconds{kCapsuleDelay};
    // The search includes disabled colliders (true), since this one starts disabled.
    if (auto* capsule = gameObject().getComponentInChildren<engine::CapsuleCollider2D>(true)) capsule->setEnabled(true);
    co_await engine::WaitSeconds{kCircleDelay};
    // The waits add up: 0.02 s + 0.1 s, so the circle comes on about 0.12 s after the start.
    if (auto* circle = gameObject().getComponentInChildren<engine::CircleCollider2D>(true)) circle->setEnabled(true);
}

void Genenader::onTriggerBegin(const engine::Collision& collision) {
    if (!collision.other) return;
    if (!collision.other->compareTag("enemy") && !collision.other->compareTag("headshot")) return;
    if (Bomb* bomb = gameObject().getComponent<Bomb>()) bomb->forceDestroy({0.f, 0.f});
}

}  // namespace game
