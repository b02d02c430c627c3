#pragma once
#include "engine/core/FrameSystem.h"
#include "engine/net/HttpClient.h"

namespace engine {

// The frame's hand-over point for web requests: owns the game's HTTP client and pumps it
// once per frame in the Tweens phase, after the routines have resumed. A response
// therefore reaches its callback on the main thread, inside Runtime::frame, never in the
// middle of a component update; a routine waiting on it resumes on the next frame.
//
// Register it once:  runtime.addSystem<HttpSystem>({HttpSystem::kPhase});
// and reach it with: runtime.system<HttpSystem>()->client().
//
// A component keeps the handle of each request it starts as a member (or in the frame of
// the routine that waits for it), so destroying the component, or stopping the routine,
// cancels the request and its callback never runs into freed memory.
class HttpSystem : public FrameSystem {
public:
    static constexpr FramePhase kPhase = FramePhase::Tweens;

    HttpClient& client() { return client_; }

    void onPhase(FramePhase phase, Runtime& runtime) override;

private:
    HttpClient client_;
};

}  // namespace engine
