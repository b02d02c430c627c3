/*
 * Fires an event: every wired call finds its object, then a component on it, then runs the
 * operation with the argument from the file. Code listeners follow. A call that can't be resolved
 * is logged and skipped, so the ones after it still run.
 */
#include "engine/assets/EventList.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

void EventList::invoke() const {
    // Copies: a call may rewire or destroy the object that owns this list.
    auto calls = calls_;
    auto listeners = listeners_;
    Runtime& rt = Runtime::current();
    for (const auto& call : calls) {
        // An empty scenePath means the handle set when the instance was built; a path is searched
        // anew at each firing.
        GameObject* target = call.scenePath.empty() ? rt.get(call.target) : rt.find(call.scenePath);
        if (!target) {
            Log::line("event target missing: " + (call.scenePath.empty() ? call.typeName : call.scenePath));
            continue;
        }
        Component* comp = target->componentByType(call.typeName);
        const Operation* op = call.operation;
        if (!comp) {
            // A derived type that offers the same operation under its own name.
            for (auto& c : target->components()) {
                if (c->isDestroyed()) continue;
                const ComponentType* t = ComponentRegistry::global().find(c->typeName());
                if (t && op && t->operation(op->name)) {
                    comp = c.get();
                    // Taken again from the component's own type, so the callable matches the
                    // object it is given.
                    op = t->operation(op->name);
                    break;
                }
            }
        }
        if (!comp || !op) {
            Log::line("event target " + target->path() + " has no " + call.typeName);
            continue;
        }
        op->call(*comp, call.argument);
    }
    for (const auto& fn : listeners) fn();
}

}  // namespace engine
