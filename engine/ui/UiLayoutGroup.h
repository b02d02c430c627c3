#pragma once
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/ui/UiAlignment.h"
#include "engine/ui/UiPadding.h"

namespace engine {

class UiRect;

// Base of the layouts that place the children of a UI element (rows, columns, grids).
// Each layout pass of the UiSystem arranges every live layout, the deepest first, so a
// layout that fits its content has its final size before its parent's layout places it.
// Inactive children and children without a UiRect are left out. A placed child is pinned
// to its parent's upper-left corner (anchors 0,1) at its slot; its pivot is respected.
//
// padding keeps space free inside the rect; childAlignment places the block of children
// in the space left; fitContent sets the layout's own size along the direction it grows
// (keep its anchors pinned on that axis so the size is its own).
class UiLayoutGroup : public Component {
public:
    UiPadding padding;
    UiAlignment childAlignment = UiAlignment::UpperLeft;
    bool fitContent = false;

    ~UiLayoutGroup() override;
    void onEnable() override;
    void onDisable() override;

    // Places the children now (the passes call it).
    virtual void arrange() = 0;

    static const std::vector<UiLayoutGroup*>& live();

protected:
    // The object's own rect, and the rects of its active children in order.
    UiRect* ownRect();
    const std::vector<UiRect*>& arrangedChildren();
    // Pins a child to the rect's upper-left corner with its upper-left corner `offset`
    // from there (x right, y down) and the given size.
    static void place(UiRect& child, Vec2 offset, Vec2 size);
    // Where a block of `block` units starts inside `inner`, from its upper-left corner.
    Vec2 blockOffset(Vec2 inner, Vec2 block) const;

private:
    void unlistLayout();
    int layoutIndex_ = -1;
    Ref<UiRect> rect_;
    std::vector<std::pair<ObjectHandle, Ref<UiRect>>> childCache_;
    std::vector<UiRect*> arranged_;
};

}  // namespace engine
