#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/TemplateDef.h"

namespace engine {

class Component;
class LoadContext;

// A component operation that files may wire to events. The argument comes from the file.
struct Operation {
    enum class Arg { None, Int, Float, Bool, String };
    std::string name;
    Arg arg = Arg::None;
    std::function<void(Component&, const nlohmann::json&)> call;
};

// One editor field: its name, a readable kind, and the decoder that checks a JSON value
// at load time and returns what applies it to new instances (empty on error).
struct FieldDecl {
    std::string name;
    std::string kind;
    std::function<FieldApplier(const nlohmann::json&, LoadContext&)> compile;
};

// Everything the loader, the validator and the level editor know of a component type.
class ComponentType {
public:
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldDecl> fields;
    std::vector<Operation> operations;

    const FieldDecl* field(std::string_view fieldName) const {
        for (auto& f : fields)
            if (f.name == fieldName) return &f;
        return nullptr;
    }
    const Operation* operation(std::string_view opName) const {
        for (auto& o : operations)
            if (o.name == opName) return &o;
        return nullptr;
    }
    // A default instance, made once, to ask what the type derives from.
    const Component* prototype() const;

private:
    mutable std::unique_ptr<Component> prototype_;
};

}  // namespace engine
