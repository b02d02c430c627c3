#pragma once
#include <memory>
#include <optional>

#include "engine/core/Vec3.h"

namespace engine {

class Component;
class GameObject;
class Runtime;
struct TemplateDef;

// Builds objects from a loaded definition: the whole tree first, then every field, then
// onCreate and onEnable over the tree; onStart follows before the first update, so code
// that configures the copy right after this call runs before it starts.
class Instantiator {
public:
    struct Placement {
        std::optional<Vec3> position;  // world position of the copy's root
        std::optional<float> rotationZ;
    };

    // A copy of a template, named after it with " (Copy)" appended. Null for an empty
    // definition.
    static GameObject* instantiate(Runtime& runtime, const TemplateDef& def, GameObject* parent = nullptr,
                                   const Placement& placement = {});
    // The root objects of a scene definition, with the names of the file.
    static void buildScene(Runtime& runtime, const TemplateDef& scene);

    // The root's first component of type T as the template sets it, on no object: a way to
    // read a template's settings (its identifier, say) without building it. References to
    // objects read as empty.
    template <typename T>
    static std::unique_ptr<T> readRootComponent(Runtime& runtime, const TemplateDef& def) {
        std::unique_ptr<Component> c = readComponent(runtime, def, true, [](const Component& x) {
            return dynamic_cast<const T*>(&x) != nullptr;
        });
        return std::unique_ptr<T>(static_cast<T*>(c.release()));
    }

    // The same for the first component of type T on any node (a scene's level manager,
    // read for its settings without building the scene).
    template <typename T>
    static std::unique_ptr<T> readComponent(Runtime& runtime, const TemplateDef& def) {
        std::unique_ptr<Component> c = readComponent(runtime, def, false, [](const Component& x) {
            return dynamic_cast<const T*>(&x) != nullptr;
        });
        return std::unique_ptr<T>(static_cast<T*>(c.release()));
    }

private:
    static std::unique_ptr<Component> readComponent(Runtime& runtime, const TemplateDef& def, bool rootOnly,
                                                    bool (*matches)(const Component&));
};

}  // namespace engine
