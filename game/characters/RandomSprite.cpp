/*
 * Gives the UiImage on the same object one randomly picked entry of sprites at creation; with an
 * empty list or no such image, nothing is changed.
 */
#include "game/characters/RandomSprite.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/UiImage.h"

namespace game {

void RandomSprite::onCreate() {
    if (sprites.empty()) return;
    const auto& pick = sprites[static_cast<size_t>(engine::Random::range(0, static_cast<int>(sprites.size())))];
    if (auto* image = gameObject().getComponent<engine::UiImage>()) image->setSprite(pick);
}

void RandomSprite::describe(engine::TypeBuilder<RandomSprite>& t) {
    t.field("sprites", &RandomSprite::sprites);
}

}  // namespace game
