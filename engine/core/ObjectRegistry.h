#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Component;
class GameObject;
class Runtime;

// Owns every scene object in generational slots. Destroyed objects leave their slot at
// once (their handles read empty) but their memory is kept until the frame's flush, so
// code still running on them in this frame never touches freed memory.
class ObjectRegistry {
public:
    ObjectRegistry() = default;
    ~ObjectRegistry();
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    GameObject* get(ObjectHandle handle) const {
        if (handle.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[handle.index];
        return s.generation == handle.generation ? s.object.get() : nullptr;
    }
    bool isAlive(ObjectHandle handle) const { return get(handle) != nullptr; }

    GameObject& create(Runtime& runtime, std::string name);
    // Frees the slot; the object's memory waits in the graveyard until clearGraveyard.
    void release(ObjectHandle handle);
    void buryComponent(std::unique_ptr<Component> component);
    void clearGraveyard();

    size_t liveCount() const { return slots_.size() - free_.size(); }

private:
    struct Slot {
        std::unique_ptr<GameObject> object;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
};

}  // namespace engine
