/*
 * Frees a figure's parts by walking its direct children; Enemy::ImpactForce calls it before
 * pushing a part, and describe also offers it as a named operation.
 */
#include "game/characters/BodyControler.h"

#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody2D.h"

namespace game {

void BodyControler::setBodyToDynamic() {
    engine::GameObject& figure = gameObject();
    // Deeper descendants are not reached, nor is a body on the figure itself.
    for (size_t i = 0; i < figure.childCount(); ++i) {
        engine::GameObject* part = figure.child(i);
        if (!part) continue;
        auto* body = part->getComponent<engine::RigidBody2D>();
        if (body && body->getBodyType() != engine::BodyType::Dynamic) body->setBodyType(engine::BodyType::Dynamic);
    }
}

void BodyControler::describe(engine::TypeBuilder<BodyControler>& t) {
    t.op("setBodyToDynamic", &BodyControler::setBodyToDynamic);
}

}  // namespace game
