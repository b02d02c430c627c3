/*
 * Keeps one list of enabled graphics for the whole process and gives the concrete graphics what
 * they draw with: rect, colour, bounds and scale. Enabling lists a graphic and looks up its
 * UiRect; disabling or destroying it takes it out again. The layout pass walks the list to copy
 * the canvas sorting, and drawing then reads the resolved rect and alpha.
 */
#include "engine/ui/UiGraphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {
std::vector<UiGraphic*>& graphics() {
    static std::vector<UiGraphic*> list;
    return list;
}
}  // namespace

UiGraphic::~UiGraphic() { unlistGraphic(); }

void UiGraphic::onEnable() {
    Renderer::onEnable();
    if (graphicIndex_ < 0) {
        auto& v = graphics();
        graphicIndex_ = static_cast<int>(v.size());
        v.push_back(this);
    }
    // A rect handed over earlier through setRect is kept.
    if (!rect_) rect_.reset(gameObject().getComponent<UiRect>());
}

void UiGraphic::onDisable() {
    Renderer::onDisable();
    unlistGraphic();
}

void UiGraphic::unlistGraphic() {
    if (graphicIndex_ < 0) return;
    auto& v = graphics();
    v.erase(v.begin() + graphicIndex_);
    // Each graphic stores its own position, so those behind the gap must follow it down: with
    // index 1 of 4 removed, 2 and 3 become 1 and 2.
    for (size_t i = static_cast<size_t>(graphicIndex_); i < v.size(); ++i)
        v[i]->graphicIndex_ = static_cast<int>(i);
    graphicIndex_ = -1;
}

const std::vector<UiGraphic*>& UiGraphic::live() { return graphics(); }

void UiGraphic::setRect(UiRect* rect) { rect_.reset(rect); }

UiRect* UiGraphic::rect() const {
    UiRect* r = rect_.get();
    if (!r && !missingRectReported_) {
        missingRectReported_ = true;
        Log::line(gameObject().path() + ": a UI graphic without a UiRect is not drawn");
    }
    return r;
}

Color UiGraphic::drawnColor() const {
    Color c{color.r * stateTint_.r, color.g * stateTint_.g, color.b * stateTint_.b, color.a * stateTint_.a};
    if (UiRect* r = rect_.get()) c.a *= r->resolvedAlpha();
    return c;
}

void UiGraphic::syncSorting() {
    UiRect* r = rect_.get();
    Canvas* c = r ? r->resolvedCanvas() : nullptr;
    // Outside a canvas the sorting set on the graphic itself stays in force.
    if (!c) return;
    sortingLayer = c->sortingLayer;
    sortingOrder = c->sortingOrder;
}

WorldRect UiGraphic::drawRect() const {
    UiRect* r = rect_.get();
    return r ? r->resolvedRect() : WorldRect{};
}

WorldRect UiGraphic::boundsFor(const Affine2& world) const {
    if (!rect_) return WorldRect::around(world.apply({0.f, 0.f}));
    return transformRect(world, drawRect());
}

float UiGraphic::pixelsPerCanvasUnit(const RenderContext& context, const Affine2& world) const {
    UiRect* r = rect_.get();
    if (Canvas* c = r ? r->resolvedCanvas() : nullptr) return context.pixelsPerUnit() * c->resolvedWorldPerUnit();
    // The determinant is the area scale, so its root is an average length scale: 2 by 8 gives 4.
    // Mirroring makes it negative, hence fabs; a collapsed transform counts as 1.
    float scale = std::sqrt(std::fabs(world.determinant()));
    return context.pixelsPerUnit() * (scale > 1e-6f ? scale : 1.f);
}

}  // namespace engine
