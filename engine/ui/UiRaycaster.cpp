/*
 * Picks the graphics under a world point by testing each live one and ranking the hits by drawing
 * order. The test reads the rect, canvas and group values of the last layout resolve and does not
 * refresh them, so layout has to be resolved beforehand.
 */
#include "engine/ui/UiRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

// Sibling indices from the root down: comparing two of them gives the tree order.
std::vector<int> treePath(const GameObject& object) {
    std::vector<int> path;
    for (const GameObject* o = &object; o; o = o->parent()) path.push_back(o->siblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

bool hits(Runtime& runtime, UiGraphic& g, Vec2 world) {
    if (&g.runtime() != &runtime || !g.raycastTarget || !g.isActiveAndEnabled()) return false;
    UiRect* r = g.rect();
    if (!r) return false;
    Canvas* c = r->resolvedCanvas();
    if (!c || !c->raycasts || !r->resolvedBlocksRaycasts()) return false;
    Affine2 m = g.transform().worldMatrix();
    // A graphic scaled to zero has no inverse matrix and cannot be hit; the negated form also
    // turns away a NaN determinant.
    if (!(std::fabs(m.determinant()) > 1e-12f)) return false;
    return r->resolvedRect().contains(m.inverse().apply(world));
}

}  // namespace

bool UiRaycaster::drawsAfter(const UiGraphic& a, const UiGraphic& b) {
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (&a.gameObject() != &b.gameObject()) {
        std::vector<int> pa = treePath(a.gameObject()), pb = treePath(b.gameObject());
        // Paths compare index by index: {0, 2} is less than {0, 2, 1}, so the child counts as
        // drawn after its parent, and {0, 3} comes after both.
        if (pa != pb) return pb < pa;  // a prefix (an ancestor) draws first
    }
    // Reached by graphics of the same object or with equal paths; the serial keeps the order
    // strict, as std::sort requires.
    return a.serial() > b.serial();
}

std::vector<UiGraphic*> UiRaycaster::raycastAll(Runtime& runtime, Vec2 world) {
    std::vector<UiGraphic*> out;
    for (UiGraphic* g : UiGraphic::live())
        if (hits(runtime, *g, world)) out.push_back(g);
    std::sort(out.begin(), out.end(), [](const UiGraphic* a, const UiGraphic* b) { return drawsAfter(*a, *b); });
    return out;
}

UiGraphic* UiRaycaster::raycast(Runtime& runtime, Vec2 world) {
    UiGraphic* top = nullptr;
    // One pass keeping the best hit so far gives the front element of raycastAll without building
    // or sorting a list.
    for (UiGraphic* g : UiGraphic::live())
        if (hits(runtime, *g, world) && (!top || drawsAfter(*g, *top))) top = g;
    return top;
}

}  // namespace engine
