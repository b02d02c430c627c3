#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenableColor.h"

namespace engine {

class Canvas;
class UiRect;

// Base of what the UI draws (images, raw images, texts): a renderer that fills its
// object's UiRect, tinted by `color`, times the alpha of the canvas groups above it and a
// state tint a button may set. It draws on its canvas's sorting layer and order, taken in
// each layout pass, so within a canvas tree order decides: later siblings draw on top.
//
// A raycast target takes pointer presses over its rect; the press goes to the nearest
// object from it up that listens (a button). Off, the pointer passes through to what lies
// underneath.
class UiGraphic : public Renderer, public TweenableColor {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    ~UiGraphic() override;
    void onEnable() override;
    void onDisable() override;

    // The rect it fills (null when the object has none: nothing is drawn, one log line).
    UiRect* rect() const;
    void setRect(UiRect* rect);

    // A tint multiplied in while drawing, for a button's pressed and disabled looks.
    void setStateTint(Color tint) { stateTint_ = tint; }
    Color stateTint() const { return stateTint_; }
    // The colour it draws with now: colour x state tint, alpha x canvas groups.
    Color drawnColor() const;

    // Takes the canvas's sorting; the layout passes call it.
    void syncSorting();

    WorldRect boundsFor(const Affine2& world) const override;
    void setAnimatedAlpha(float alpha) override { color.a = alpha; }

    Color tweenColor() const override { return color; }
    void setTweenColor(Color c) override { color = c; }

    // Every enabled graphic, in the order they were enabled.
    static const std::vector<UiGraphic*>& live();

protected:
    // The rect of the last layout, relative to the pivot; empty without a rect.
    WorldRect drawRect() const;
    // Canvas units to frame pixels for this graphic: the canvas's scale times the camera's
    // pixels per unit, or the object's own scale outside a canvas.
    float pixelsPerCanvasUnit(const RenderContext& context, const Affine2& world) const;

private:
    void unlistGraphic();
    Ref<UiRect> rect_;
    Color stateTint_ = Color::white();
    int graphicIndex_ = -1;
    mutable bool missingRectReported_ = false;
};

}  // namespace engine
