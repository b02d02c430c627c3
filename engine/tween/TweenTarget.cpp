/*
 * Builds the targets that tweens bind to and tells whether they still live. The component factory
 * starts from the object factory and adds a serial, so both share one key. alive() asks the
 * registry first, then the custom check if one is set.
 */
#include "engine/tween/TweenTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Runtime.h"

namespace engine {

// The lambda holds only the weak_ptr, so a tween never keeps its target alive.
TweenTarget TweenTarget::watching(uint64_t key, std::weak_ptr<const void> life) {
    return TweenTarget(key, [life = std::move(life)] { return !life.expired(); });
}

TweenTarget TweenTarget::object(const ObjectRegistry& registry, ObjectHandle object) {
    TweenTarget t;
    t.key_ = keyOf(object);
    // Only the address is kept, so the registry must outlive this target.
    t.registry_ = &registry;
    t.object_ = object;
    return t;
}

TweenTarget TweenTarget::object(const GameObject& object) {
    return TweenTarget::object(object.runtime().registry(), object.handle());
}

TweenTarget TweenTarget::component(const Component& component) {
    TweenTarget t = TweenTarget::object(component.gameObject());
    t.componentSerial_ = component.serial();
    return t;
}

bool TweenTarget::alive() const {
    if (registry_) {
        // A null handle never names a live object, so a target made from one is dead.
        const GameObject* o = registry_->get(object_);
        if (!o) return false;
        if (componentSerial_ != 0 && !o->hasComponentSerial(componentSerial_)) return false;
    }
    // An empty function counts as alive; calling it would throw.
    return !alive_ || alive_();
}

}  // namespace engine
