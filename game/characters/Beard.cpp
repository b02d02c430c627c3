/*
 * Draws one picture and one colour at creation and hands the same pair to the sprite renderer and
 * the UI image, where present.
 */
#include "game/characters/Beard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiImage.h"

namespace game {

namespace {
template <typename T>
const T* pickOne(const std::vector<T>& list) {
    // An empty list gives null, which the caller takes as leave that property as the template has
    // it.
    if (list.empty()) return nullptr;
    // The pointer looks into the component's own vector, so it holds only while that list is
    // unchanged.
    return &list[static_cast<size_t>(engine::Random::range(0, static_cast<int>(list.size())))];
}
}  // namespace

void Beard::onCreate() {
    const engine::SpriteRef* pickedSprite = pickOne(sprite);
    const engine::Color* pickedColor = pickOne(color);
    if (auto* r = gameObject().getComponent<engine::SpriteRenderer>()) {
        if (pickedSprite) r->setSprite(*pickedSprite);
        if (pickedColor) r->color = *pickedColor;
    }
    if (auto* image = gameObject().getComponent<engine::UiImage>()) {
        if (pickedSprite) image->setSprite(*pickedSprite);
        if (pickedColor) image->color = *pickedColor;
    }
}

void Beard::describe(engine::TypeBuilder<Beard>& t) {
    t.field("sprite", &Beard::sprite).field("color", &Beard::color);
}

}  // namespace game
