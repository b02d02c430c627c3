#pragma once

namespace engine {

// The phase a touch is in during one frame.
enum class TouchPhase {
    Began,       // went down this frame
    Moved,       // held, and moved since the last frame
    Stationary,  // held, not moved
    Ended,       // lifted this frame; gone next frame
    Canceled,    // taken away by the system (focus lost); gone next frame
};

const char* touchPhaseName(TouchPhase phase);

}  // namespace engine
