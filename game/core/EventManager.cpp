/*
 * Delivers named events to their subscribers through one process-wide bus. onCreate claims
 * instance_, StartListening files a listener under its event name, and TriggerEvent calls the
 * listeners of that name before it returns. With no bus, StartListening logs and drops the
 * listener, while StopListening does nothing and TriggerEvent reaches only the observer.
 */
#include "game/core/EventManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace game {
namespace {
// A function-local static is built on first use, so it does not depend on the order in which
// globals are initialised.
EventManager::TriggerObserver& observer() {
    static EventManager::TriggerObserver o;
    return o;
}
}  // namespace

engine::Ref<EventManager> EventManager::instance_;

EventManager* EventManager::instance() {
    if (!engine::Runtime::hasCurrent()) return nullptr;
    return instance_.get();
}

void EventManager::onCreate() {
    // StartListening may already have claimed this very component; without the comparison with
    // this, the bus would destroy its own object.
    if (EventManager* existing = instance(); existing && existing != this) {
        runtime().destroy(gameObject());
        return;
    }
    instance_.reset(this);
}

void EventManager::onDestroy() {
    // A surplus manager being destroyed must not clear the claim of the live one.
    if (instance_.get() == this || !instance_) instance_.reset();
    eventDictionary.clear();
}

void EventManager::StartListening(std::string_view eventName, MyEvent::Listener listener) {
    EventManager* bus = instance();
    if (!bus && engine::Runtime::hasCurrent()) {
        // Covers a listener that subscribes before the bus has run onCreate.
        bus = engine::Runtime::current().findObjectOfType<EventManager>();
        if (bus && !bus->isDestroyed()) instance_.reset(bus);
        else bus = nullptr;
    }
    if (!bus) {
        engine::Log::line("Have no event manager on scene");
        return;
    }
    auto it = bus->eventDictionary.find(eventName);
    if (it == bus->eventDictionary.end()) it = bus->eventDictionary.emplace(std::string(eventName), MyEvent{}).first;
    it->second.AddListener(std::move(listener));
}

void EventManager::StopListening(std::string_view eventName, const MyEvent::Listener& listener) {
    EventManager* bus = instance();
    if (!bus) return;
    auto it = bus->eventDictionary.find(eventName);
    if (it != bus->eventDictionary.end()) it->second.RemoveListener(listener);
}

void EventManager::TriggerEvent(std::string_view eventName, engine::GameObject* obj, const EventParam& param,
                                const EventParam& param2) {
    // Told first, so it sees triggers that have no bus or no listener.
    if (observer()) observer()(eventName, param, param2);
    EventManager* bus = instance();
    if (!bus) return;
    auto it = bus->eventDictionary.find(eventName);
    if (it == bus->eventDictionary.end()) return;
    // A handler may destroy the bus (and the entry with it): deliver from a copy, then
    // tidy the live list if it is still there.
    MyEvent event = it->second;
    event.Invoke(obj, param, param2);
    if (EventManager* still = instance()) {
        auto again = still->eventDictionary.find(eventName);
        if (again != still->eventDictionary.end()) again->second.dropDeadListeners();
    }
}

void EventManager::setTriggerObserver(TriggerObserver o) { observer() = std::move(o); }

}  // namespace game
