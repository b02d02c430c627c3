/*
 * Sets the mouth's picture at two moments: a random one at creation and the die picture when
 * Enemy::Die calls Die.
 */
#include "game/characters/Mouth.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void Mouth::onCreate() {
    // With an empty list the template's picture stays until death.
    if (sprite.empty()) return;
    const auto& pick = sprite[static_cast<size_t>(engine::Random::range(0, static_cast<int>(sprite.size())))];
    if (auto* r = gameObject().getComponent<engine::SpriteRenderer>()) r->setSprite(pick);
}

void Mouth::Die() {
    if (auto* r = gameObject().getComponent<engine::SpriteRenderer>()) r->setSprite(die);
}

void Mouth::describe(engine::TypeBuilder<Mouth>& t) {
    t.field("sprite", &Mouth::sprite).field("die", &Mouth::die);
}

}  // namespace game
