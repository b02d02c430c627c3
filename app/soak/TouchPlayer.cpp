/*
 * Turns taps and drags into a queue of pointer events and hands the input system the oldest one
 * per feed() call, so a gesture added while another is pending starts after it.
 */
#include "app/soak/TouchPlayer.h"

#include <algorithm>

#include "engine/input/InputSystem.h"

namespace app {

using Kind = engine::PointerEvent::Kind;

void TouchPlayer::tap(engine::Vec2 screen) {
    pending_.push_back({Kind::Down, screen});
    pending_.push_back({Kind::Up, screen});
}

void TouchPlayer::drag(engine::Vec2 from, engine::Vec2 to, int frames) {
    // At least one move, so t never divides by zero.
    frames = std::max(frames, 1);
    pending_.push_back({Kind::Down, from});
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        pending_.push_back({Kind::Move, from + (to - from) * t});
    }
    pending_.push_back({Kind::Up, to});
}

void TouchPlayer::feed(engine::InputSystem& input) {
    if (pending_.empty()) return;
    input.pushPointer(pending_.front());
    pending_.pop_front();
}

}  // namespace app
