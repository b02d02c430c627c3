#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
}

namespace game {

// Calls a component's wirable operation by the names template files use, as a button's
// click list would. For pieces a dialog drives but that live with another subsystem (the
// star row of the level pages), so the dialog needs no more of them than their names.
class WiredCall {
public:
    // False, with a log line, when the object has no such component or operation.
    static bool call(engine::GameObject& object, std::string_view typeName, std::string_view operation,
                     const nlohmann::json& argument = nullptr);
    static bool has(const engine::GameObject& object, std::string_view typeName);
};

}  // namespace game
