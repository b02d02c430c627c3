#pragma once

namespace engine {

// The game clock of one runtime. All game time comes from the frame loop, never from the
// OS clock, so a seeded headless run replays identically.
struct Time {
    static constexpr float kFixedDeltaTime = 0.02f;    // physics step, in scaled seconds
    static constexpr float kMaxDeltaTime = 1.f / 3.f;  // a long hitch counts as 1/3 s

    float deltaTime = 0.f;          // this frame, scaled by timeScale
    float unscaledDeltaTime = 0.f;  // this frame, real seconds (capped like deltaTime)
    float timeScale = 1.f;          // 0 pauses scaled time, physics and scaled waits
    double time = 0.0;              // scaled seconds since the runtime started
    double unscaledTime = 0.0;
    float timeSinceLevelLoad = 0.f; // scaled seconds since the current scene was loaded
    long long frameCount = 0;       // frames begun so far; the first frame is 1
};

}  // namespace engine
