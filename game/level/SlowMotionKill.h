#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// Plays the kill of a level's last enemy in slow motion for about a second of real time.
// It is a setting (preference "SlowMotion", on by default) and only ever runs in a game
// window: headless runs, the solver and replays keep the game's own timing exactly. It
// never fights a pause: it starts only from normal speed, and gives normal speed back only
// if nobody changed the time scale meanwhile (a dialog that paused the game keeps its 0).
class SlowMotionKill : public engine::Component {
public:
    static constexpr float kTimeScale = 0.3f;
    static constexpr float kRealSeconds = 1.f;

    // Off unless the app opened a window; set once at start.
    static inline bool allowedInThisRun = false;

    // The last enemy just died.
    void lastKill();
    bool running() const { return running_; }

    void onDisable() override;

    static void describe(engine::TypeBuilder<SlowMotionKill>&) {}

private:
    engine::Routine slowDown();
    void giveBackNormalSpeed();

    bool running_ = false;
};

}  // namespace game
