/*
 * Picks a body part's picture at creation, then waits for physics: the first contact that begins
 * switches a non-dynamic rigid body to dynamic, for this part alone.
 */
#include "game/characters/BodyChanger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiImage.h"

namespace game {

void BodyChanger::onCreate() {
    if (sprite.empty()) return;
    // One draw serves both components below, so renderer and image agree.
    const auto& pick = sprite[static_cast<size_t>(engine::Random::range(0, static_cast<int>(sprite.size())))];
    if (auto* r = gameObject().getComponent<engine::SpriteRenderer>()) r->setSprite(pick);
    if (auto* image = gameObject().getComponent<engine::UiImage>()) image->setSprite(pick);
}

void BodyChanger::onContactBegin(const engine::Collision&) {
    auto* rb = gameObject().getComponent<engine::RigidBody2D>();
    // A body already dynamic is left alone, so repeated contacts do not set the type again.
    if (rb && rb->getBodyType() != engine::BodyType::Dynamic) rb->setBodyType(engine::BodyType::Dynamic);
}

void BodyChanger::describe(engine::TypeBuilder<BodyChanger>& t) {
    t.field("sprite", &BodyChanger::sprite);
}

}  // namespace game
