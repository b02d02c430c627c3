#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/render/WorldRect.h"
#include "engine/tween/TweenableRect.h"

namespace engine {

template <typename T>
class TypeBuilder;
class Canvas;
class CanvasGroup;

// The rectangle of a UI element, laid out against its parent's rectangle, in canvas units
// (the 720 x 1280 reference frame; one unit is one sprite pixel at multiplier 1).
//
//   anchorMin / anchorMax   fractions of the parent's rect (0,0 lower-left .. 1,1 upper-right);
//                           equal anchors pin a point, different ones stretch with the parent
//   pivot                   the point of this rect (fractions of its size) that sits at the
//                           object's position
//   sizeDelta               the size for pinned anchors; added to the anchors' span otherwise
//   anchoredPosition        the pivot's offset from the anchor point (the point of the
//                           anchors' span at the pivot's fractions)
//
// The object's transform stays the truth for where the element is: the layout writes
// only its local x and y, and only when the parent's rect moves the anchor point (the
// element then follows, keeping its anchored position), so moves, scale and rotation
// tweens of UI objects work as on any object. Under a Canvas the element therefore has a
// world position where it shows on screen: transform().position(), or worldCenter().
//
// A rect whose parent has no UiRect (a UI picture placed in the level) is not driven at
// all: its rect sits around its own position in its local units.
//
// Layout is resolved by the UiSystem in the late phase and again just before drawing;
// every getter below resolves this rect's chain on demand, so code that changes a rect
// reads the new values at once. A layout group (row, grid) of the parent places its
// children in the UiSystem's passes (or UiSystem::layoutNow).
class UiRect : public Component, public TweenableRect {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.f, 100.f};

    ~UiRect() override;
    void onEnable() override;
    void onDisable() override;

    // --- placement (canvas units) -------------------------------------------------------
    Vec2 anchoredPosition();
    // Before the first layout (a template's field, code right after instantiating) the
    // value waits for the parent's rect; later it moves the object at once.
    void setAnchoredPosition(Vec2 position);
    // Keeps the anchored position and size delta: the rect moves with its new anchors.
    void setAnchors(Vec2 min, Vec2 max);
    void setSizeDelta(Vec2 delta) { sizeDelta = delta; }
    // The resolved size, and the size delta that gives `size` with the current anchors.
    Vec2 size();
    void setSize(Vec2 size);

    // --- resolved geometry --------------------------------------------------------------
    // The rect in the object's own space (canvas units), relative to the pivot.
    WorldRect rect();
    // Axis-aligned world bounds of the rect, its centre and its pivot, in world units.
    WorldRect worldRect();
    Vec2 worldCenter();
    Vec2 worldPosition();
    bool containsWorldPoint(Vec2 world);

    // The screen canvas this element belongs to (null outside any), and what the canvas
    // groups of this object and its ancestors make of it.
    Canvas* canvas();
    float groupAlpha();
    bool groupInteractable();
    bool groupBlocksRaycasts();

    // Resolves this rect and its ancestors now.
    void refresh();

    // --- TweenableRect --------------------------------------------------------------------
    Vec2 tweenSize() const override { return sizeDelta; }
    void setTweenSize(Vec2 size) override { sizeDelta = size; }
    Vec2 tweenAnchoredPosition() const override;
    void setTweenAnchoredPosition(Vec2 position) override { setAnchoredPosition(position); }

    // --- for the layout passes and the drawing (values of the last resolve) -------------
    // Resolves once per stamp; a new stamp (nextStamp) makes everything resolve again.
    void resolve(uint32_t stamp);
    static uint32_t nextStamp();
    const WorldRect& resolvedRect() const { return rect_; }
    Canvas* resolvedCanvas() const;
    float resolvedAlpha() const { return alpha_; }
    bool resolvedInteractable() const { return interactable_; }
    bool resolvedBlocksRaycasts() const { return blocksRaycasts_; }
    // The canvas group on this object tells its rect when it comes and goes.
    void setGroup(CanvasGroup* group);

    // Every enabled rect, in the order they were enabled.
    static const std::vector<UiRect*>& live();

    static void describe(TypeBuilder<UiRect>& t);

protected:
    // Works out rect_, canvas_ and the group values; the Canvas places itself instead.
    virtual void resolveLayout(uint32_t stamp);
    // Folds the canvas group of this object into the inherited group values.
    void applyGroup();

    WorldRect rect_{};
    Ref<Canvas> canvas_;
    float alpha_ = 1.f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;

private:
    void unlist();

    uint32_t stamp_ = 0;
    Ref<UiRect> parentRect_;
    ObjectHandle parentHandle_{};
    bool placed_ = false;       // anchorRef_ holds the anchor point the position follows
    Vec2 anchorRef_{};
    std::optional<Vec2> pendingAnchored_;
    Ref<CanvasGroup> group_;
    int listIndex_ = -1;
};

}  // namespace engine
