/*
 * Passes a part's contacts to the figure's Enemy, together with the part's own transform so that
 * the push lands on the part that was hit.
 */
#include "game/characters/ImpactForceTriger.h"

#include "engine/core/GameObject.h"
#include "game/characters/Enemy.h"

namespace game {

void ImpactForceTriger::onCreate() {
    if (enemy) return;
    // Only the direct parent is searched; without an Enemy there, contacts are dropped.
    if (engine::GameObject* figure = gameObject().parent()) enemy.reset(figure->getComponent<Enemy>());
}

void ImpactForceTriger::onContactBegin(const engine::Collision& collision) {
    if (Enemy* e = enemy.get()) e->ImpactForce(transform(), collision);
}

void ImpactForceTriger::describe(engine::TypeBuilder<ImpactForceTriger>& t) {
    t.field("enemy", &ImpactForceTriger::enemy);
}

}  // namespace game
