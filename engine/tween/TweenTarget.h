#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Handle.h"

namespace engine {

class Component;
class GameObject;
class ObjectRegistry;

// What a tween writes to, as far as the tween layer needs to know: a key that groups the
// tweens of one target (for kill-all-of-target and counts; 0 = no key) and a liveness
// check that runs before every write and every callback. Once it reads false the tween
// stops for good without touching its target.
//
// Object and component targets hold a handle, not a pointer: the check is a slot look-up
// in the object registry (plus a scan of the object's components for a component
// target), cheap enough to run on every write. Anything else can watch a weak_ptr or
// pass its own check.
class TweenTarget {
public:
    TweenTarget() = default;  // no key, always alive
    TweenTarget(uint64_t key, std::function<bool()> alive)
        : key_(key), alive_(std::move(alive)) {}

    // Alive while life has not expired.
    static TweenTarget watching(uint64_t key, std::weak_ptr<const void> life);
    // Alive while the object lives (active or not); keyed by the object.
    static TweenTarget object(const GameObject& object);
    static TweenTarget object(const ObjectRegistry& registry, ObjectHandle object);
    // Alive while the component is on its living object; keyed by the object, so killing
    // an object's tweens includes those of its components.
    static TweenTarget component(const Component& component);

    // The key of the tweens bound to an object.
    static constexpr uint64_t keyOf(ObjectHandle object) {
        return object.isNull() ? 0 : (static_cast<uint64_t>(object.generation) << 32) | object.index;
    }

    uint64_t key() const { return key_; }
    bool alive() const;

private:
    uint64_t key_ = 0;
    const ObjectRegistry* registry_ = nullptr;
    ObjectHandle object_{};
    uint64_t componentSerial_ = 0;  // 0: the object alone
    std::function<bool()> alive_;
};

}  // namespace engine
