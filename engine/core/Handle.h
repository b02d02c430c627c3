#pragma once
#include <cstdint>
#include <functional>

namespace engine {

// A weak reference to a scene object: a slot index plus the generation the slot had when
// the object was made. Once the object is destroyed the slot's generation moves on and
// the handle reads as empty; a handle never dangles.
struct ObjectHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never a live generation: a default handle is empty

    constexpr bool isNull() const { return generation == 0; }
    constexpr bool operator==(const ObjectHandle&) const = default;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectHandle> {
    size_t operator()(const engine::ObjectHandle& h) const noexcept {
        return (static_cast<size_t>(h.index) << 32) ^ h.generation;
    }
};
