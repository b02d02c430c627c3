#include "engine/core/ObjectRegistry.h"

#include "engine/core/GameObject.h"

namespace engine {

ObjectRegistry::~ObjectRegistry() = default;

GameObject& ObjectRegistry::create(Runtime& runtime, std::string name) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.object = std::make_unique<GameObject>(runtime, ObjectHandle{index, s.generation}, std::move(name));
    return *s.object;
}

void ObjectRegistry::release(ObjectHandle handle) {
    if (!get(handle)) return;
    Slot& s = slots_[handle.index];
    graveyard_.push_back(std::move(s.object));
    // Generation 0 marks a null handle, so skip it when the counter wraps.
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(handle.index);
}

void ObjectRegistry::buryComponent(std::unique_ptr<Component> component) {
    componentGraveyard_.push_back(std::move(component));
}

void ObjectRegistry::clearGraveyard() {
    // Destructors of buried objects may not create or destroy others; swap first anyway
    // so the lists are never edited while they are being cleared.
    auto objects = std::move(graveyard_);
    auto components = std::move(componentGraveyard_);
    graveyard_.clear();
    componentGraveyard_.clear();
    components.clear();
    objects.clear();
}

}  // namespace engine
