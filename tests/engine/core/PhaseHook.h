#pragma once
#include <functional>
#include <utility>

#include "engine/core/FrameSystem.h"
#include "engine/core/Runtime.h"

// A frame system that runs a test's code in the phases it was registered for, the way
// the input, UI and physics systems take part in a frame.
class PhaseHook : public engine::FrameSystem {
public:
    using Fn = std::function<void(engine::FramePhase, engine::Runtime&)>;
    explicit PhaseHook(Fn fn) : fn_(std::move(fn)) {}
    void onPhase(engine::FramePhase phase, engine::Runtime& runtime) override { fn_(phase, runtime); }

private:
    Fn fn_;
};
