/*
 * Counts tween steps: OnStep plays the spark on counts 0, 2, 4 and so on, and pauses the arm's
 * tween at a step while pause is set.
 */
#include "game/ui/TweenStepEvent.h"

#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenAnimation.h"

namespace game {

void TweenStepEvent::SetPause(bool p) {
    pause = p;
    // Restarting the count makes the next step spark, whatever p is.
    cout = 0;
}

void TweenStepEvent::OnStep() {
    if (cout % 2 == 0)
        if (auto* spark = elect.get()) spark->play();
    if (pause)
        if (auto* arm = handRobot.get()) arm->pause();
    ++cout;
}

void TweenStepEvent::describe(engine::TypeBuilder<TweenStepEvent>& t) {
    using T = TweenStepEvent;
    t.field("handRobot", &T::handRobot).field("elect", &T::elect);
    t.op("OnStep", &T::OnStep).op("OnUpdate", &T::OnUpdate).op("OnRewind", &T::OnRewind).op("SetPause", &T::SetPause);
}

}  // namespace game
