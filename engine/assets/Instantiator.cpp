/*
 * Builds live objects from a TemplateDef in two passes between beginBuild and endBuild. The first
 * creates the objects and their components and records them in a table indexed like the
 * definition's nodes; the second sets the fields, by which time every node a reference may point
 * to exists. Templates and scenes share both passes, starting at node 0 and node 1 respectively.
 * Reading a single component skips the objects and applies the fields to a loose instance.
 */
#include "engine/assets/Instantiator.h"

#include <algorithm>

#include "engine/assets/ApplyContext.h"
#include "engine/assets/ComponentType.h"
#include "engine/assets/TemplateDef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// Creates nodes [first, end) whose parents come earlier (files are read depth first).
void buildNodes(Runtime& rt, const TemplateDef& def, std::vector<GameObject*>& nodes, GameObject* parent,
                size_t first) {
    for (size_t i = first; i < def.nodes.size(); ++i) {
        const NodeDef& n = def.nodes[i];
        // A scene's top-level objects hang under its virtual root (node 0), which is not built.
        bool top = n.parent < 0 || (first == 1 && n.parent == 0);
        GameObject* p = top ? parent : nodes[static_cast<size_t>(n.parent)];
        // A node whose parent was not built is skipped as well and its entry stays null, which
        // applyFields and buildScene check for.
        if (!top && !p) continue;
        GameObject& obj = rt.createObject(n.name, p);
        obj.setTag(n.tag);
        obj.setLayer(n.layer);
        obj.transform().setLocalPosition(n.position);
        obj.transform().setLocalEulerAngles(n.rotation);
        obj.transform().setLocalScale(n.scale);
        if (!n.active) obj.setActive(false);
        nodes[i] = &obj;
        for (const ComponentDef& c : n.components) {
            auto comp = c.type->create();
            Component& ref = obj.attach(std::move(comp), c.type->name, false);
            if (!c.enabled) ref.setEnabled(false);
        }
    }
}

// Pairs the k-th component of a definition node with the k-th on the object, so it relies on
// buildNodes attaching them in definition order.
void applyFields(Runtime& rt, const TemplateDef& def, std::vector<GameObject*>& nodes, size_t first) {
    ApplyContext ctx{rt, nodes, 0};
    for (size_t i = first; i < def.nodes.size(); ++i) {
        GameObject* obj = nodes[i];
        if (!obj) continue;
        const auto& comps = def.nodes[i].components;
        const auto& live = obj->components();
        for (size_t k = 0; k < comps.size() && k < live.size(); ++k) {
            // The context is shared by the whole walk, so the base has to be set again before each
            // component's fields run.
            ctx.nodeBase = comps[k].nodeBase;
            for (const auto& apply : comps[k].fields) apply(*live[k], ctx);
        }
    }
}

}  // namespace

GameObject* Instantiator::instantiate(Runtime& rt, const TemplateDef& def, GameObject* parent,
                                      const Placement& placement) {
    if (def.nodes.empty()) {
        Log::line("cannot instantiate the empty template " + def.name);
        return nullptr;
    }
    std::vector<GameObject*> nodes(def.nodes.size(), nullptr);
    rt.beginBuild();
    buildNodes(rt, def, nodes, parent, 0);
    GameObject* root = nodes[0];
    root->setName(def.nodes[0].name + " (Copy)");
    // Comes after buildNodes, so a given placement overrides the template's own, and before
    // endBuild, so the creation hooks already see the final position.
    if (placement.position) root->transform().setPosition(*placement.position);
    if (placement.rotationZ) root->transform().setRotationZ(*placement.rotationZ);
    applyFields(rt, def, nodes, 0);
    // Taken while root is certain to exist. After endBuild the raw pointer may dangle, and only a
    // lookup by handle can tell.
    ObjectHandle h = root->handle();
    rt.endBuild(*root);
    return rt.get(h);  // a creation hook may have destroyed it at once
}

// Tries components in node order, then in their order on the node, and drops those that do not
// match. The caller owns the result, which is null when nothing matches.
std::unique_ptr<Component> Instantiator::readComponent(Runtime& rt, const TemplateDef& def, bool rootOnly,
                                                       bool (*matches)(const Component&)) {
    // With rootOnly the count is 1, or 0 for an empty definition, which then gives null instead of
    // reading a node that is not there.
    const size_t count = rootOnly ? std::min<size_t>(def.nodes.size(), 1) : def.nodes.size();
    for (size_t n = 0; n < count; ++n) {
        for (const ComponentDef& c : def.nodes[n].components) {
            std::unique_ptr<Component> comp = c.type->create();
            if (!comp || !matches(*comp)) continue;
            std::vector<GameObject*> nodes(def.nodes.size(), nullptr);  // no objects: references stay empty
            ApplyContext ctx{rt, nodes, c.nodeBase};
            for (const auto& apply : c.fields) apply(*comp, ctx);
            return comp;
        }
    }
    return nullptr;
}

// Node 0 must exist: it is never built, but its children list names the scene's root objects.
void Instantiator::buildScene(Runtime& rt, const TemplateDef& scene) {
    std::vector<GameObject*> nodes(scene.nodes.size(), nullptr);
    rt.beginBuild();
    buildNodes(rt, scene, nodes, nullptr, 1);
    applyFields(rt, scene, nodes, 1);
    std::vector<ObjectHandle> roots;
    for (int c : scene.nodes[0].children)
        if (GameObject* o = nodes[static_cast<size_t>(c)]) roots.push_back(o->handle());
    // One build for the whole scene: every object exists before the first onCreate.
    rt.endBuild(roots);
}

}  // namespace engine
