#pragma once
#include <deque>

#include "engine/input/PointerEvent.h"

namespace engine {
class InputSystem;
}

namespace app {

// A finger for the soak: taps and drags in frame pixels, handed to the input system one
// event per frame, the way a real pointer reports them.
class TouchPlayer {
public:
    // Down now, up on the next frame: a click where it lands.
    void tap(engine::Vec2 screen);
    // Down at from, moves over `frames` frames, lifted at to (the weapon fires on the lift).
    void drag(engine::Vec2 from, engine::Vec2 to, int frames);
    // Hands this frame's event over; call once per frame, before the frame runs.
    void feed(engine::InputSystem& input);
    bool busy() const { return !pending_.empty(); }

private:
    std::deque<engine::PointerEvent> pending_;  // one per frame, in order
};

}  // namespace app
