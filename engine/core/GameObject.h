#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Transform.h"

namespace engine {

class Runtime;

// A node of the scene tree: name, tag, layer, active flag, transform, children and
// components. The runtime's registry owns every object; everything else keeps an
// ObjectHandle (or a Ref to a component). Raw pointers are for the current frame only.
class GameObject {
public:
    GameObject(Runtime& runtime, ObjectHandle handle, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    ObjectHandle handle() const { return handle_; }
    Runtime& runtime() const { return runtime_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs onEnable / onDisable of the whole subtree inside this call.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Inline: transform chains walk it for every object every frame.
    GameObject* parent() const { return registry_.get(parent_); }
    // Moves the object under a new parent (nullptr: a root). With worldPositionStays the
    // world position and rotation are kept, else the local values are.
    void setParent(GameObject* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t index) const;
    const std::vector<ObjectHandle>& childHandles() const { return children_; }
    // A descendant by relative path of names, "Body/Head"; active or not.
    GameObject* find(std::string_view path) const;
    // The path of names from the root, "/UICanvas/Panel".
    std::string path() const;
    bool isChildOf(const GameObject& ancestor) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);

    // Components. add<T> creates it at once when the object is active (onCreate, onEnable).
    template <typename T, typename... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned), {});
        return ref;
    }
    // Used by the template loader: the component is attached without its hooks running;
    // the loader runs them once the whole tree is built.
    Component& attach(std::unique_ptr<Component> component, std::string typeName,
                      bool runHooks = true);

    template <typename T>
    T* getComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first.
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (size_t i = 0; i < childCount(); ++i)
            if (GameObject* c = child(i))
                if (auto* t = c->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <typename T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent())
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    Component* componentByType(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    bool hasComponentSerial(uint64_t serial) const;
    // The same answer for a component known to have been at `component`: only the
    // object's own list is read (by address), and only a match is looked into.
    bool hasComponentSerial(const Component* component, uint64_t serial) const;

    // Kept across scene switches (roots only; a child goes with its root).
    void keepAcrossScenes() { keep_ = true; }
    bool keptAcrossScenes() const { return keep_; }

    bool isBeingDestroyed() const { return dying_; }

private:
    friend class Runtime;
    friend class ObjectRegistry;
    friend class Component;

    template <typename T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (size_t i = 0; i < childCount(); ++i)
            if (GameObject* c = child(i)) c->collectInChildren<T>(out, includeInactive);
    }
    void refreshActive(bool parentActive);

    Runtime& runtime_;
    const ObjectRegistry& registry_;  // the runtime's
    ObjectHandle handle_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when the object joins the tree
    bool keep_ = false;
    bool dying_ = false;
    bool suspendHooks_ = false;       // while a template tree is being built
    double destroyAt_ = -1.0;         // scaled time of a requested destroy, -1: none
    Transform transform_;
    ObjectHandle parent_{};
    std::vector<ObjectHandle> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
