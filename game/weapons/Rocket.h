#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Collision.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// The fired rocket's fuse, beside BulletRocket and Bomb. Its trigger circle comes on 0.1 s
// after launch, clear of the shooter; from then a trigger contact with a figure, a hard
// surface, a switch or a bomb sets its Bomb off. Ropes, accessories and other tags let it
// pass.
class Rocket : public engine::Component {
public:
    static constexpr float kArmingSeconds = 0.1f;

    // The tags a rocket explodes on.
    static bool explodesOn(const engine::GameObject& other);

    void onStart() override;
    void onTriggerBegin(const engine::Collision& collision) override;

    static void describe(engine::TypeBuilder<Rocket>&) {}

private:
    engine::Routine arm();
};

}  // namespace game
