#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vec3.h"

namespace engine {

class Component;
class ComponentType;
struct ApplyContext;

// A field value decoded and checked at load time, applied to each new instance.
using FieldApplier = std::function<void(Component&, ApplyContext&)>;

struct ComponentDef {
    const ComponentType* type = nullptr;
    bool enabled = true;
    int nodeBase = 0;  // where the definition its references were compiled in starts
    std::vector<FieldApplier> fields;
};

struct NodeDef {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{};
    Vec3 rotation{};
    Vec3 scale{1.f, 1.f, 1.f};
    int parent = -1;
    std::vector<int> children;
    std::vector<ComponentDef> components;
};

// A template or scene read from its file, validated, and kept in memory: instantiating it
// builds objects from these nodes without reading JSON again. Node 0 is the root; a
// scene's root is virtual (its children are the scene's root objects).
struct TemplateDef {
    std::string name;  // the resource path it was loaded from, "Bullet" or "Ovenbird/Toast"
    std::string file;
    bool isScene = false;
    std::vector<NodeDef> nodes;

    // The node reached from `from` by a path of names ("Body/Head"); -1 when none.
    int findNode(int from, const std::string& path) const;
};

}  // namespace engine
