#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"

namespace engine {

struct Operation;

// One wired call: a component operation on a target object, with an optional argument
// from the file. A target inside the same template is a handle; one in the scene at
// large ("@/UICanvas/LevelManager") is found when the event fires.
struct EventCall {
    ObjectHandle target{};
    std::string scenePath;  // set for targets outside the template
    std::string typeName;
    const Operation* operation = nullptr;
    nlohmann::json argument;
};

// An event a file can wire (a button's click list, a tween animation's step events) and
// code can listen to. Invoking runs the wired calls, then the code listeners, in order.
class EventList {
public:
    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    void invoke() const;

    std::vector<EventCall>& calls() { return calls_; }
    const std::vector<EventCall>& calls() const { return calls_; }
    size_t listenerCount() const { return listeners_.size() + calls_.size(); }

private:
    std::vector<EventCall> calls_;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
