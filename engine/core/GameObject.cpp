/*
 * Keeps one node's place in the scene tree, its active state and its components. Parent and
 * children are linked by handles that the registry resolves on use, so a link to a destroyed
 * object reads as null and is passed over. setActive and setParent both end in refreshActive,
 * which works out the effective state, tells the runtime about the components it affects and goes
 * down the subtree. attach follows the same rule for a component that joins an object already
 * active.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Runtime.h"

namespace engine {
namespace {
// The first serial is 1, so the 0 a component is built with marks one that was not yet attached.
uint64_t nextComponentSerial() {
    static uint64_t serial = 0;
    return ++serial;
}
}  // namespace

GameObject::GameObject(Runtime& runtime, ObjectHandle handle, std::string name)
    : runtime_(runtime), registry_(runtime.registry()), handle_(handle), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::child(size_t index) const {
    return index < children_.size() ? runtime_.registry().get(children_[index]) : nullptr;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    GameObject* p = parent();
    // A root has no parent to hold it inactive, so it counts as having an active one.
    bool parentActive = p ? p->activeInHierarchy_ : true;
    refreshActive(parentActive);
}

void GameObject::refreshActive(bool parentActive) {
    bool now = activeSelf_ && parentActive && !dying_;
    if (now != activeInHierarchy_) {
        // Set before the hooks run, so that a hook asking for this object's state sees the new
        // one.
        activeInHierarchy_ = now;
        if (!runtime_.building()) {
            // Copy: a hook may add components to this object.
            std::vector<Component*> list;
            for (auto& c : components_) list.push_back(c.get());
            for (Component* c : list) {
                if (c->destroyed_) continue;
                if (now) {
                    // An earlier hook in this loop may have switched the object off again; the
                    // rest must then not be woken.
                    if (activeInHierarchy_) runtime_.componentBecameActive(*c);
                } else {
                    runtime_.componentBecameInactive(*c);
                }
            }
        }
    }
    // Read again instead of reusing now, since the hooks may have changed it; the child list is
    // copied because they may also add or move children.
    bool mine = activeInHierarchy_;
    auto kids = children_;
    for (ObjectHandle h : kids)
        if (GameObject* c = runtime_.registry().get(h)) c->refreshActive(mine);
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent() || newParent == this) return;
    if (newParent && newParent->isChildOf(*this)) return;  // would make a cycle
    // Taken while the old parent still applies; once the links change, the same local values mean
    // another world placement.
    Vec3 worldPos = transform_.position();
    float worldRot = transform_.rotationZ();
    Vec2 worldScale = transform_.lossyScale();

    if (GameObject* old = parent()) {
        auto& v = old->children_;
        v.erase(std::remove(v.begin(), v.end(), handle_), v.end());
    } else {
        runtime_.unregisterRoot(*this);
    }
    if (newParent) {
        parent_ = newParent->handle_;
        newParent->children_.push_back(handle_);
    } else {
        parent_ = {};
        runtime_.registerRoot(*this);
    }
    transform_.touch();  // a new parent is a new world placement
    if (worldPositionStays) {
        transform_.setPosition(worldPos);
        transform_.setRotationZ(worldRot);
        Vec2 parentScale = newParent ? newParent->transform_.lossyScale() : Vec2{1.f, 1.f};
        Vec3 ls = transform_.localScale();
        // A world scale of 6 under a parent scaled by 2 needs a local 3; a parent scale of 0
        // cannot be divided by, so that axis keeps its local value.
        if (parentScale.x != 0.f) ls.x = worldScale.x / parentScale.x;
        if (parentScale.y != 0.f) ls.y = worldScale.y / parentScale.y;
        transform_.setLocalScale(ls);
    }
    refreshActive(newParent ? newParent->activeInHierarchy_ : true);
}

GameObject* GameObject::find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/Body//Head" finds the same object as "Body/Head", and an
        // empty path gives this object itself.
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (ObjectHandle h : cur->children_) {
            GameObject* c = runtime_.registry().get(h);
            if (c && c->name_ == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::path() const {
    // Root first; sized once, as colliders ask for it every time they are built.
    const GameObject* chain[64];
    size_t depth = 0, length = 0;
    for (const GameObject* o = this; o; o = o->parent()) {
        if (depth == std::size(chain)) {
            // Deeper than any scene goes: the simple way.
            std::string p = "/" + name_;
            for (const GameObject* q = parent(); q; q = q->parent()) p = "/" + q->name_ + p;
            return p;
        }
        chain[depth++] = o;
        // One for the slash plus the name: "/UICanvas/Panel" adds 6 for Panel and 9 for UICanvas.
        length += 1 + o->name_.size();
    }
    std::string p;
    p.reserve(length);
    while (depth > 0) {
        p += '/';
        p += chain[--depth]->name_;
    }
    return p;
}

bool GameObject::isChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent(); o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

int GameObject::siblingIndex() const {
    const auto& list = parent() ? parent()->children_ : runtime_.roots();
    auto it = std::find(list.begin(), list.end(), handle_);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void GameObject::setSiblingIndex(int index) {
    GameObject* p = parent();
    if (!p) return;  // roots keep their creation order
    auto& v = p->children_;
    // Removed first, so the index counts the other children: moving A to 1 in A, B, C gives B, A,
    // C, and too large an index puts it last.
    v.erase(std::remove(v.begin(), v.end(), handle_), v.end());
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, handle_);
}

Component& GameObject::attach(std::unique_ptr<Component> component, std::string typeName,
                              bool runHooks) {
    Component& ref = *component;
    ref.owner_ = this;
    ref.serial_ = nextComponentSerial();
    if (!typeName.empty()) ref.typeName_ = std::move(typeName);
    components_.push_back(std::move(component));
    // On an inactive object the component waits until refreshActive reports it, when the object
    // becomes active.
    if (runHooks && activeInHierarchy_ && !runtime_.building()) runtime_.componentBecameActive(ref);
    return ref;
}

Component* GameObject::componentByType(std::string_view typeName) const {
    for (auto& c : components_)
        if (!c->destroyed_ && c->typeName_ == typeName) return c.get();
    return nullptr;
}

bool GameObject::hasComponentSerial(uint64_t serial) const {
    for (auto& c : components_)
        if (c->serial_ == serial) return !c->destroyed_;
    return false;
}

bool GameObject::hasComponentSerial(const Component* component, uint64_t serial) const {
    // A component keeps its address while it lives, so the one with this serial, if any,
    // sits at `component`; another one there now has another serial.
    for (auto& c : components_)
        if (c.get() == component) return c->serial_ == serial && !c->destroyed_;
    return false;
}

}  // namespace engine
