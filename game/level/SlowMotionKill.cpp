/*
 * Lowers the runtime's time scale after lastKill() and restores it later. While running_ is set,
 * either the routine or onDisable() can end the effect; whichever comes second finds it cleared
 * and does nothing.
 */
#include "game/level/SlowMotionKill.h"

#include "engine/core/Runtime.h"
#include "game/core/StoredKeys.h"

namespace game {

void SlowMotionKill::lastKill() {
    if (!allowedInThisRun || running_ || StoredKeys::slowMotion().get() != 1) return;
    if (runtime().timeScale() != 1.f) return;  // paused or already slowed by someone else
    running_ = true;
    runtime().setTimeScale(kTimeScale);
    startRoutine(slowDown());
}

engine::Routine SlowMotionKill::slowDown() {
    // Unscaled, because at scale 0.3 a scaled second would last about 3.3 real ones.
    co_await engine::WaitUnscaledSeconds{kRealSeconds};
    giveBackNormalSpeed();
}

void SlowMotionKill::giveBackNormalSpeed() {
    if (!running_) return;
    running_ = false;
    if (runtime().timeScale() == kTimeScale) runtime().setTimeScale(1.f);
}

void SlowMotionKill::onDisable() { giveBackNormalSpeed(); }

}  // namespace game
