#pragma once
#include <cstdint>

namespace engine {

// A weak reference to a tween of a TweenManager: a slot index plus the generation the slot
// had when the tween was made. It reads as empty (TweenManager::get gives null) once the
// tween has completed, been killed or been handed to a sequence; it never dangles.
struct TweenHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never a live generation: a default handle is empty

    constexpr bool isNull() const { return generation == 0; }
    constexpr bool operator==(const TweenHandle&) const = default;
};

}  // namespace engine
