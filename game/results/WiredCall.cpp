/*
 * Runs a component's operation found by name. The component comes from the object and the
 * operation from the type registry, and both must be found before the call is made.
 */
#include "game/results/WiredCall.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {
namespace {

// Prefers the current library's registry and falls back to the global one when there is no
// library.
const engine::ComponentRegistry& registry() {
    if (engine::TemplateLibrary* library = engine::TemplateLibrary::current()) return library->registry();
    return engine::ComponentRegistry::global();
}

}  // namespace

bool WiredCall::has(const engine::GameObject& object, std::string_view typeName) {
    // Tests for the component alone; call can still fail on an unknown operation.
    return object.componentByType(typeName) != nullptr;
}

bool WiredCall::call(engine::GameObject& object, std::string_view typeName, std::string_view operation,
                     const nlohmann::json& argument) {
    engine::Component* component = object.componentByType(typeName);
    const engine::ComponentType* type = registry().find(typeName);
    const engine::Operation* op = type ? type->operation(operation) : nullptr;
    if (!component || !op) {
        engine::Log::line(object.path() + " has no " + std::string(typeName) + "." + std::string(operation));
        return false;
    }
    op->call(*component, argument);
    return true;
}

}  // namespace game
