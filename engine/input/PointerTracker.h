#pragma once
#include <deque>
#include <optional>

#include "engine/input/PointerEvent.h"
#include "engine/input/Touch.h"

namespace engine {

// Turns the pointer's raw events into the first touch, one phase per frame. Events wait
// in a queue and are read at the start of each frame in order, with these rules:
//   - a press shows as Began in its frame; moves in the same frame only move it;
//   - a release (or a cancel) waits for a later frame than its press, so a click inside
//     one frame still shows Began and then Ended;
//   - Ended and Canceled last one frame; the touch is gone the frame after;
//   - a held touch is Moved in a frame where its position changed, else Stationary.
class PointerTracker {
public:
    void push(const PointerEvent& event);
    // Reads the events due this frame; call once at the start of each frame.
    void beginFrame();

    const std::optional<Touch>& touch() const { return touch_; }
    bool isDown() const { return down_; }
    // Where the pointer last was, pressed or not.
    Vec2 position() const { return position_; }

    // Lifts a held pointer as Canceled on the next frame (focus lost).
    void cancel();
    size_t pending() const { return queue_.size(); }

private:
    std::deque<PointerEvent> queue_;
    std::optional<Touch> touch_;
    bool down_ = false;
    Vec2 position_{};
};

}  // namespace engine
