/*
 * Filters what enters down to one named part per figure, then acts on that part's parent, so limbs
 * coming in do not repeat the kill.
 */
#include "game/gadgets/DestroyZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/characters/Enemy.h"

namespace game {

void DestroyZone::onTriggerBegin(const engine::Collision& collision) {
    engine::GameObject* part = collision.other;
    if (!part || !part->compareTag("enemy") || part->name() != "Body") return;
    engine::GameObject* figure = part->parent();
    if (!figure) return;
    if (Enemy* enemy = figure->getComponent<Enemy>()) enemy->Die({0.f, 0.f}, EnumState::DieType::COLLIDER);
    // Runs even when the parent has no Enemy component.
    runtime().destroy(*figure, kRemoveDelay);
}

}  // namespace game
