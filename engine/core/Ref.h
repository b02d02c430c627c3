#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

// A weak reference to a component: reads as null once the component or its object is
// gone. Check it on each use; never keep the raw pointer past the current frame.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* component) { reset(component); }  // NOLINT: implicit from a live component

    void reset(T* component = nullptr) {
        if (!component) {
            object_ = {};
            serial_ = 0;
            ptr_ = nullptr;
            base_ = nullptr;
            return;
        }
        object_ = component->gameObject().handle();
        serial_ = component->serial();
        ptr_ = component;
        base_ = component;
    }

    T* get() const {
        if (!ptr_) return nullptr;
        GameObject* obj = Runtime::current().registry().get(object_);
        if (!obj || !obj->hasComponentSerial(base_, serial_)) return nullptr;
        return ptr_;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return serial_ == o.serial_; }

    ObjectHandle objectHandle() const { return object_; }

private:
    ObjectHandle object_{};
    uint64_t serial_ = 0;
    T* ptr_ = nullptr;
    const Component* base_ = nullptr;  // the same component, as its object lists it
};

}  // namespace engine
