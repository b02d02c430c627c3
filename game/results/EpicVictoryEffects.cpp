/*
 * Shows one effect template at a time as a child of root. Stepping clears root first, then moves
 * index and instantiates the entry it now names.
 */
#include "game/results/EpicVictoryEffects.h"

#include <string>

#include "engine/assets/Instantiator.h"
#include "engine/assets/TemplateDef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace game {

void EpicVictoryEffects::onCreate() { showCurrent(); }

void EpicVictoryEffects::showCurrent() {
    engine::GameObject* parent = runtime().get(root);
    if (!parent) return;
    // index is a template field, so it may lie outside the list; that is logged, while an empty
    // list is passed over silently.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        if (!list.empty()) engine::Log::line("victory effects: no effect at " + std::to_string(index));
        return;
    }
    const engine::TemplateRef& effect = list[static_cast<size_t>(index)];
    if (!effect.valid()) return;
    engine::Instantiator::Placement atOrigin;
    atOrigin.position = engine::Vec3{0.f, 0.f, 0.f};
    atOrigin.rotationZ = 0.f;
    engine::Instantiator::instantiate(runtime(), *effect.def, parent, atOrigin);
}

void EpicVictoryEffects::Clear() {
    engine::GameObject* parent = runtime().get(root);
    if (!parent) return;
    // Takes in the children of root whatever made them. The handles are collected before the
    // destroying starts.
    std::vector<engine::ObjectHandle> shown = parent->childHandles();
    for (engine::ObjectHandle h : shown) runtime().destroy(h);
}

void EpicVictoryEffects::next() {
    // The cast makes the limit -1 for an empty list; in size_t, 0 - 1 would wrap to a huge number
    // and the end would not be seen.
    if (index >= static_cast<int>(list.size()) - 1) return;
    Clear();
    ++index;
    showCurrent();
}

void EpicVictoryEffects::back() {
    if (index <= 0) return;
    Clear();
    --index;
    showCurrent();
}

void EpicVictoryEffects::re() {
    Clear();
    showCurrent();
}

void EpicVictoryEffects::describe(engine::TypeBuilder<EpicVictoryEffects>& t) {
    using E = EpicVictoryEffects;
    t.field("root", &E::root).field("list", &E::list).field("index", &E::index);
    t.op("next", &E::next).op("back", &E::back).op("re", &E::re).op("Clear", &E::Clear);
}

}  // namespace game
