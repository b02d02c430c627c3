#pragma once
#include <cstdint>
#include <functional>

namespace engine {

// A weak reference into the physics world: a slot index plus the generation the slot had
// when the item was made. Destroying the item moves the slot's generation on, so an old id
// reads as invalid (PhysicsWorld::isValid) and is refused by every call; it never reaches a
// different item that reuses the slot. Generation 0 is never live: a default id is empty.
template <typename Tag>
struct PhysicsId {
    uint32_t index = 0;
    uint32_t generation = 0;

    constexpr bool isNull() const { return generation == 0; }
    constexpr bool operator==(const PhysicsId&) const = default;

    // Packed into one 64-bit word (Box2D user data, map keys, ordering).
    constexpr uint64_t packed() const { return (uint64_t(generation) << 32) | index; }
    static constexpr PhysicsId unpack(uint64_t v) {
        return PhysicsId{uint32_t(v & 0xffffffffu), uint32_t(v >> 32)};
    }
};

struct BodyTag;
struct ColliderTag;
struct JointTag;
using BodyId = PhysicsId<BodyTag>;
using ColliderId = PhysicsId<ColliderTag>;
using JointId = PhysicsId<JointTag>;

}  // namespace engine

template <typename Tag>
struct std::hash<engine::PhysicsId<Tag>> {
    size_t operator()(const engine::PhysicsId<Tag>& id) const noexcept {
        return std::hash<uint64_t>{}(id.packed());
    }
};
