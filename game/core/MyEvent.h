#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// The optional text payloads of an event (either may be absent).
using EventParam = std::optional<std::string>;

// One event of the bus: listeners called in subscription order with the sending object
// (may be null) and two optional texts. A listener is a subscriber component plus one of
// its handler methods; two listeners are equal when both are, so a subscriber can
// unsubscribe with a freshly built listener.
class MyEvent {
public:
    class Listener {
    public:
        template <typename T>
        using Handler = void (T::*)(engine::GameObject*, const EventParam&, const EventParam&);

        template <typename T>
        static Listener bind(T& subscriber, Handler<T> handler) {
            Listener l;
            l.subscriber_ = engine::Ref<engine::Component>(&subscriber);
            l.type_ = std::type_index(typeid(T));
            static_assert(sizeof(handler) <= kHandlerBytes);
            std::memcpy(l.handlerBytes_.data(), &handler, sizeof(handler));
            T* raw = &subscriber;
            l.call_ = [raw, handler](engine::GameObject* obj, const EventParam& p, const EventParam& p2) {
                (raw->*handler)(obj, p, p2);
            };
            return l;
        }

        bool operator==(const Listener& o) const {
            return subscriber_ == o.subscriber_ && type_ == o.type_ && handlerBytes_ == o.handlerBytes_;
        }
        // Calls the handler unless the subscriber is gone; says whether it was called.
        bool invoke(engine::GameObject* obj, const EventParam& p, const EventParam& p2) const;
        bool alive() const { return static_cast<bool>(subscriber_); }

    private:
        static constexpr size_t kHandlerBytes = 2 * sizeof(void*);
        engine::Ref<engine::Component> subscriber_;
        std::type_index type_{typeid(void)};
        std::array<unsigned char, kHandlerBytes> handlerBytes_{};
        std::function<void(engine::GameObject*, const EventParam&, const EventParam&)> call_;
    };

    void AddListener(Listener listener);
    // Removes the first listener equal to this one; nothing when none is.
    void RemoveListener(const Listener& listener);
    // Calls every listener present when it starts, in order; a subscriber destroyed
    // without unsubscribing is skipped.
    void Invoke(engine::GameObject* obj, const EventParam& param, const EventParam& param2) const;
    void dropDeadListeners();
    size_t listenerCount() const { return listeners_.size(); }

private:
    std::vector<Listener> listeners_;
};

}  // namespace game
