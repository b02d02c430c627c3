/*
 * Ties a smoke effect to the figure whose head it touches and ends it when that figure dies.
 * onTriggerBegin takes the figure from BodyAccess and drops the circle; update checks on whole
 * seconds of scene time. If a check finds no head met, the circle is removed as well.
 */
#include "game/characters/Smoke.h"

#include "engine/core/Collision.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/BodyAccess.h"
#include "game/characters/Enemy.h"

namespace game {

void Smoke::onCreate() { stepsAtCreation_ = engine::PhysicsSystem::of(runtime()).world().stepCount(); }

void Smoke::onTriggerBegin(const engine::Collision& collision) {
    // attached_ comes first so that a second head touched later cannot replace the figure already
    // taken.
    if (attached_ || !collision.other || !collision.other->compareTag("headshot")) return;
    auto* access = collision.other->getComponent<BodyAccess>();
    if (!access || !access->enemy) return;
    enemy = access->enemy;
    attached_ = true;
    removeCollider();
}

void Smoke::removeCollider() {
    if (colliderRemoved_) return;
    colliderRemoved_ = true;
    if (auto* circle = gameObject().getComponent<engine::CircleCollider2D>()) runtime().destroyComponent(*circle);
}

void Smoke::update() {
    if (!attached_ && engine::PhysicsSystem::of(runtime()).world().stepCount() == stepsAtCreation_) return;
    float now = runtime().time().timeSinceLevelLoad;
    if (now < static_cast<float>(time)) return;
    time = static_cast<int>(now) + 1;
    if (attached_) {
        // A figure destroyed outright counts as dead as well.
        Enemy* e = enemy.get();
        if (!fading_ && (!e || e->isDie)) {
            // The delayed destruction leaves room for another check before the object goes;
            // fading_ keeps that check from requesting it again.
            fading_ = true;
            if (auto* particles = gameObject().getComponent<engine::ParticleSystem>()) particles->stopEmitting();
            runtime().destroy(gameObject(), kFadeSeconds);
        }
    } else {
        removeCollider();
    }
}

void Smoke::describe(engine::TypeBuilder<Smoke>& t) {
    t.field("time", &Smoke::time);
}

}  // namespace game
