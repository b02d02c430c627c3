/*
 * Gives the concrete layouts their shared parts: the list of enabled layouts, the child rects to
 * arrange and the arithmetic for placing them. An arrange implementation asks for the children,
 * computes its block, gets the start from blockOffset and hands each slot to place. Offsets run
 * down from the upper-left corner, and place turns them into the upward y of the rects.
 */
#include "engine/ui/UiLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {
std::vector<UiLayoutGroup*>& layouts() {
    static std::vector<UiLayoutGroup*> list;
    return list;
}
}  // namespace

UiLayoutGroup::~UiLayoutGroup() { unlistLayout(); }

void UiLayoutGroup::onEnable() {
    if (layoutIndex_ >= 0) return;
    auto& v = layouts();
    layoutIndex_ = static_cast<int>(v.size());
    v.push_back(this);
}

void UiLayoutGroup::onDisable() { unlistLayout(); }

void UiLayoutGroup::unlistLayout() {
    if (layoutIndex_ < 0) return;
    auto& v = layouts();
    v.erase(v.begin() + layoutIndex_);
    // Stored positions must match the list, or a later removal would erase another layout.
    for (size_t i = static_cast<size_t>(layoutIndex_); i < v.size(); ++i) v[i]->layoutIndex_ = static_cast<int>(i);
    layoutIndex_ = -1;
}

const std::vector<UiLayoutGroup*>& UiLayoutGroup::live() { return layouts(); }

UiRect* UiLayoutGroup::ownRect() {
    if (!rect_) rect_.reset(gameObject().getComponent<UiRect>());
    return rect_.get();
}

const std::vector<UiRect*>& UiLayoutGroup::arrangedChildren() {
    const auto& kids = gameObject().childHandles();
    bool same = kids.size() == childCache_.size();
    for (size_t i = 0; same && i < kids.size(); ++i) same = childCache_[i].first == kids[i];
    // Components are looked up again only when the child handles or their order change.
    if (!same) {
        childCache_.clear();
        for (ObjectHandle h : kids) {
            GameObject* o = runtime().get(h);
            childCache_.emplace_back(h, Ref<UiRect>(o ? o->getComponent<UiRect>() : nullptr));
        }
    }
    // Filtered on every call, since switching a child on or off leaves the handles the same. The
    // next call overwrites the returned list.
    arranged_.clear();
    for (auto& [handle, ref] : childCache_) {
        UiRect* r = ref.get();
        if (r && r->isActiveAndEnabled()) arranged_.push_back(r);
    }
    return arranged_;
}

void UiLayoutGroup::place(UiRect& child, Vec2 offset, Vec2 size) {
    child.anchorMin = {0.f, 1.f};
    child.anchorMax = {0.f, 1.f};
    child.sizeDelta = size;
    // The anchored position is that of the pivot: a 100 x 40 child with a centred pivot at offset
    // (10, 20) gets (60, -40).
    child.setAnchoredPosition({offset.x + size.x * child.pivot.x, -(offset.y + size.y * (1.f - child.pivot.y))});
}

Vec2 UiLayoutGroup::blockOffset(Vec2 inner, Vec2 block) const {
    const Vec2 f = alignmentFraction(childAlignment);
    // The spare space is shared out by fraction, with y counted from the bottom: 40 spare units
    // put the block 40 down at f.y = 0 and at the top at f.y = 1. A block larger than the space
    // gives a negative share.
    return {padding.left + (inner.x - block.x) * f.x, padding.top + (inner.y - block.y) * (1.f - f.y)};
}

}  // namespace engine
