/*
 * Resolves the canvases, lets the groups write new positions and sizes into child rects, and only
 * then resolves all rects and copies sorting to the graphics. The live lists span every runtime,
 * so each loop picks out its own.
 */
#include "engine/ui/UiLayoutPass.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiLayoutGroup.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

int depthOf(const GameObject& o) {
    int d = 0;
    for (const GameObject* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace

void UiLayoutPass::run(Runtime& runtime) {
    uint32_t stamp = UiRect::nextStamp();
    for (Canvas* c : Canvas::live())
        if (&c->runtime() == &runtime) c->resolve(stamp);

    std::vector<std::pair<int, UiLayoutGroup*>> groups;
    for (UiLayoutGroup* g : UiLayoutGroup::live())
        if (&g->runtime() == &runtime && g->isActiveAndEnabled()) groups.emplace_back(depthOf(g->gameObject()), g);
    // A group at depth 3 runs before its ancestor at depth 1; equal depths keep their listed
    // order.
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [depth, g] : groups) g->arrange();

    // The groups have changed rects since the first stamp, so the final resolve gets a new one.
    stamp = UiRect::nextStamp();
    for (UiRect* r : UiRect::live())
        if (&r->runtime() == &runtime) r->resolve(stamp);
    for (UiGraphic* g : UiGraphic::live())
        if (&g->runtime() == &runtime) g->syncSorting();
}

}  // namespace engine
