#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
Runtime& Component::runtime() const { return owner_->runtime(); }

void Component::update() {
    // Not overridden: leave the runtime's update list at once, so the frame loop itself
    // stays a bare call per listed component.
    emptyHooks_ |= kUpdateHook;
    if (owner_) owner_->runtime().removeFromUpdates(*this);
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_ || destroyed_) return;
    if (enabled) {
        if (owner_->activeInHierarchy()) owner_->runtime().componentBecameActive(*this);
    } else {
        owner_->runtime().componentBecameInactive(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

RoutineId Component::startRoutine(Routine routine) {
    if (!owner_ || !live_) return {};  // as in the engines we model: only live owners run routines
    return owner_->runtime().startRoutine(*this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) {
    if (owner_) owner_->runtime().stopRoutine(id);
}

void Component::stopAllRoutines() {
    if (owner_) owner_->runtime().stopRoutinesOf(*this);
}

}  // namespace engine
