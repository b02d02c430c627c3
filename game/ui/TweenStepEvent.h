#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
class TweenAnimation;
}  // namespace engine

namespace game {

// Lets the factory stop its arm animation at the end of a step, with a spark every other
// step.
class TweenStepEvent : public engine::Component {
public:
    int cout = 0;
    bool pause = false;
    engine::Ref<engine::TweenAnimation> handRobot;
    engine::Ref<engine::ParticleSystem> elect;

    void SetPause(bool p);
    void OnStep();
    void OnUpdate() {}
    void OnRewind() {}

    static void describe(engine::TypeBuilder<TweenStepEvent>& t);
};

}  // namespace game
