/*
 * Gives a worn piece its look once, at creation, and leaves the renderer alone afterwards; the
 * list comes from the template through describe.
 */
#include "game/characters/Accessories.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void Accessories::onCreate() {
    if (engine::Random::range(0, 3) == 0) return;  // keeps the template's own picture
    if (accessories.empty()) return;
    // The upper bound is exclusive: three pictures give index 0, 1 or 2.
    const auto& pick = accessories[static_cast<size_t>(engine::Random::range(0, static_cast<int>(accessories.size())))];
    if (auto* r = gameObject().getComponent<engine::SpriteRenderer>()) r->setSprite(pick);
}

void Accessories::describe(engine::TypeBuilder<Accessories>& t) {
    t.field("accessories", &Accessories::accessories);
}

}  // namespace game
