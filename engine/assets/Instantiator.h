#pragma once
#include <optional>

#include "engine/core/Vec3.h"

namespace engine {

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
};

}  // namespace engine
