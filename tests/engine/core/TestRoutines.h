#pragma once

#include <functional>

#include "engine/core/Routine.h"

// Routines the core tests start to act at a chosen moment of a frame.
inline engine::Routine atEndOfFrame(std::function<void()> fn) {
    co_await engine::WaitEndOfFrame{};
    fn();
}

inline engine::Routine afterFrames(int n, std::function<void()> fn) {
    for (int i = 0; i < n; ++i) co_await engine::NextFrame{};
    fn();
}
