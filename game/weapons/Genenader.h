#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Collision.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// The thrown grenade, beside its Bomb on a dynamic body. Its colliders start disabled so it
// leaves the thrower's hand cleanly: the solid capsule comes on 0.02 s after the throw, the
// circle 0.1 s after that. It goes off when a trigger contact begins with a figure's part
// or head, and, through its Bomb, by its fuse and by knocks.
class Genenader : public engine::Component {
public:
    static constexpr float kCapsuleDelay = 0.02f;
    static constexpr float kCircleDelay = 0.1f;  // after the capsule

    void onStart() override;
    void onTriggerBegin(const engine::Collision& collision) override;

    static void describe(engine::TypeBuilder<Genenader>&) {}

private:
    engine::Routine enableColliders();
};

}  // namespace game
