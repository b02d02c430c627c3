#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/PhysicsIds.h"

namespace engine {

// Items kept in reusable slots, reached by generational id. A freed slot's generation
// moves on, so ids of the old item stop resolving. Free slots are reused last-freed
// first, which keeps id assignment (and so every iteration order) the same on replay.
template <typename T, typename Tag>
class SlotPool {
public:
    using Id = PhysicsId<Tag>;

    Id add(T value) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.push_back(Slot{});
        }
        Slot& s = slots_[index];
        s.value = std::move(value);
        s.live = true;
        return Id{index, s.generation};
    }

    void remove(Id id) {
        if (!contains(id)) return;
        Slot& s = slots_[id.index];
        s.value = T{};
        s.live = false;
        if (++s.generation == 0) s.generation = 1;  // 0 never names a live slot
        free_.push_back(id.index);
    }

    bool contains(Id id) const {
        return id.generation != 0 && id.index < slots_.size() && slots_[id.index].live &&
               slots_[id.index].generation == id.generation;
    }

    T* get(Id id) { return contains(id) ? &slots_[id.index].value : nullptr; }
    const T* get(Id id) const { return contains(id) ? &slots_[id.index].value : nullptr; }

    // Slot-level access for loops over every live item in slot order.
    uint32_t slotCount() const { return static_cast<uint32_t>(slots_.size()); }
    bool liveAt(uint32_t index) const { return slots_[index].live; }
    T& at(uint32_t index) { return slots_[index].value; }
    const T& at(uint32_t index) const { return slots_[index].value; }
    Id idAt(uint32_t index) const { return Id{index, slots_[index].generation}; }

private:
    struct Slot {
        T value{};
        uint32_t generation = 1;
        bool live = false;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace engine
