/*
 * Hides its own sprite at start and sets off each bomb that enters the zone.
 */
#include "game/weapons/ForceBomb.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/weapons/Bomb.h"

namespace game {

void ForceBomb::onStart() {
    if (auto* sprite = gameObject().getComponent<engine::SpriteRenderer>()) sprite->setEnabled(false);
}

void ForceBomb::onTriggerBegin(const engine::Collision& collision) {
    if (!collision.other || !collision.other->compareTag("bomb")) return;
    // The tag alone sets nothing off: the object must also carry a Bomb.
    if (Bomb* bomb = collision.other->getComponent<Bomb>()) bomb->forceDestroy({0.f, 0.f});
}

}  // namespace game
