#include "game/core/MyEvent.h"

#include <algorithm>

namespace game {

bool MyEvent::Listener::invoke(engine::GameObject* obj, const EventParam& p, const EventParam& p2) const {
    if (!subscriber_) return false;  // destroyed without unsubscribing: never call into it
    call_(obj, p, p2);
    return true;
}

void MyEvent::AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }

void MyEvent::RemoveListener(const Listener& listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it != listeners_.end()) listeners_.erase(it);
}

void MyEvent::Invoke(engine::GameObject* obj, const EventParam& param, const EventParam& param2) const {
    // A handler may subscribe or unsubscribe while we deliver: walk a copy, in order.
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& l : snapshot) l.invoke(obj, param, param2);
}

void MyEvent::dropDeadListeners() {
    std::erase_if(listeners_, [](const Listener& l) { return !l.alive(); });
}

}  // namespace game
