#pragma once
#include <cstdint>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Enemy;

// A smoke effect (a particle system with a circle trigger) placed on a figure's head: by
// its first check it either has met a head, and stays until that figure dies, or it never
// attaches. It fades 1 s after its figure's death. The first check waits for the first
// physics step after its creation, since a trigger meets nothing before one.
class Smoke : public engine::Component {
public:
    static constexpr float kFadeSeconds = 1.f;

    engine::Ref<Enemy> enemy;
    int time = 0;  // whole seconds of scene time of the next check

    void onCreate() override;
    void onTriggerBegin(const engine::Collision& collision) override;
    void update() override;

    static void describe(engine::TypeBuilder<Smoke>& t);

private:
    void removeCollider();

    uint64_t stepsAtCreation_ = 0;
    bool attached_ = false;         // met a head: its figure's death ends the smoke
    bool colliderRemoved_ = false;
    bool fading_ = false;
};

}  // namespace game
