/*
 * Holds the one registry, built on first use, and makes components by calling the factory of the
 * type found.
 */
#include "engine/assets/ComponentRegistry.h"

namespace engine {

ComponentRegistry& ComponentRegistry::global() {
    static ComponentRegistry registry;
    return registry;
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) const {
    const ComponentType* t = find(name);
    return t ? t->create() : nullptr;
}

}  // namespace engine
