#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ComponentType.h"
#include "engine/assets/TypeBuilder.h"

namespace engine {

template <typename T>
concept Describable = requires(TypeBuilder<T>& b) { T::describe(b); };

// The one registry of component types, keyed by the name template files use. Each type
// declares its fields and operations once (T::describe); the loader, the validator and
// the level editor all read that declaration.
class ComponentRegistry {
public:
    static ComponentRegistry& global();

    template <typename T>
    TypeBuilder<T> add(std::string name) {
        auto type = std::make_unique<ComponentType>();
        type->name = name;
        type->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        ComponentType& ref = *type;
        types_[name] = std::move(type);
        TypeBuilder<T> builder(ref);
        if constexpr (Describable<T>) T::describe(builder);
        return builder;
    }

    const ComponentType* find(std::string_view name) const {
        auto it = types_.find(std::string(name));
        return it == types_.end() ? nullptr : it->second.get();
    }
    std::vector<std::string> typeNames() const {
        std::vector<std::string> out;
        for (auto& [n, t] : types_) out.push_back(n);
        return out;
    }
    // Makes a component by type name, with its name recorded; null for unknown types.
    std::unique_ptr<Component> create(std::string_view name) const;

private:
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types_;
};

}  // namespace engine
