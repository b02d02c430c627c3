#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Collision.h"
#include "engine/core/Component.h"

namespace game {

// An invisible zone (a trigger collider) that sets off any bomb entering it. Its sprite
// shows it in the level editor only: it is hidden when the zone first becomes active.
class ForceBomb : public engine::Component {
public:
    void onStart() override;
    void onTriggerBegin(const engine::Collision& collision) override;

    static void describe(engine::TypeBuilder<ForceBomb>&) {}
};

}  // namespace game
