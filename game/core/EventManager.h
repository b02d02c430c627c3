#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "game/core/MyEvent.h"

namespace game {

// The named-event bus. One lives in the main scene; the first one created becomes the
// process-wide instance and any later one removes its own object. Subscribers subscribe
// when enabled and unsubscribe when disabled; delivery is synchronous.
class EventManager : public engine::Component {
public:
    std::map<std::string, MyEvent, std::less<>> eventDictionary;

    static EventManager* instance();

    static void StartListening(std::string_view eventName, MyEvent::Listener listener);
    static void StopListening(std::string_view eventName, const MyEvent::Listener& listener);
    static void TriggerEvent(std::string_view eventName, engine::GameObject* obj = nullptr,
                             const EventParam& param = std::nullopt, const EventParam& param2 = std::nullopt);

    // Every trigger, for the headless report: (event, param, param2).
    using TriggerObserver = std::function<void(std::string_view, const EventParam&, const EventParam&)>;
    static void setTriggerObserver(TriggerObserver observer);

    void onCreate() override;
    void onDestroy() override;

    static void describe(engine::TypeBuilder<EventManager>&) {}

private:
    static engine::Ref<EventManager> instance_;
};

}  // namespace game
