/*
 * Children are measured once and stacked into one block, which is aligned inside the padded rect
 * and then filled from its start along the chosen direction. The measured sizes are kept in sizes_
 * in the same order as the children, so the placing loop pairs them by index. The rect may be
 * resized in between, which is why measuring comes first and the inner area is read last.
 */
#include "engine/ui/UiRowLayout.h"

#include <algorithm>

#include "engine/assets/TypeBuilder.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Matching is exact, including case; an unknown name returns false and leaves out as it was.
bool enumFromName(std::string_view name, UiLayoutDirection& out) {
    if (name == "Horizontal") out = UiLayoutDirection::Horizontal;
    else if (name == "Vertical") out = UiLayoutDirection::Vertical;
    else return false;
    return true;
}

void UiRowLayout::arrange() {
    UiRect* self = ownRect();
    if (!self) return;
    const auto& kids = arrangedChildren();
    const bool horizontal = direction == UiLayoutDirection::Horizontal;

    sizes_.clear();
    float along = 0.f, across = 0.f;
    for (UiRect* k : kids) {
        Vec2 s = k->size();
        sizes_.push_back(s);
        along += horizontal ? s.x : s.y;
        across = std::max(across, horizontal ? s.y : s.x);
    }
    // Gaps lie only between children: three children 100 wide with spacing 10 give 320. The check
    // matters because size() - 1 is unsigned and would wrap to a huge number for an empty list.
    if (!kids.empty()) along += spacing * float(kids.size() - 1);
    const Vec2 block = horizontal ? Vec2{along, across} : Vec2{across, along};

    // This must come before the area is read, so that the block is aligned in the new size. The
    // size across the direction stays as it was.
    if (fitContent) {
        Vec2 size = self->size();
        if (horizontal) size.x = padding.left + padding.right + block.x;
        else size.y = padding.top + padding.bottom + block.y;
        self->setSize(size);
    }
    const Vec2 area = self->size();
    const Vec2 inner{area.x - padding.left - padding.right, area.y - padding.top - padding.bottom};
    const Vec2 start = blockOffset(inner, block);
    const Vec2 f = alignmentFraction(childAlignment);

    float cursor = 0.f;
    for (size_t i = 0; i < kids.size(); ++i) {
        const Vec2 s = sizes_[i];
        // Offsets run down from the top while the alignment fraction counts up from the bottom,
        // hence 1 - f.y. In a block 100 high, a child 60 high sits at 0 for a fraction of 1 (top)
        // and at 40 for 0 (bottom).
        Vec2 offset = horizontal ? Vec2{start.x + cursor, start.y + (block.y - s.y) * (1.f - f.y)}
                                 : Vec2{start.x + (block.x - s.x) * f.x, start.y + cursor};
        place(*kids[i], offset, s);
        cursor += (horizontal ? s.x : s.y) + spacing;
    }
}

void UiRowLayout::describe(TypeBuilder<UiRowLayout>& t) {
    t.field("direction", &UiRowLayout::direction)
        .field("spacing", &UiRowLayout::spacing)
        .field("padding", &UiRowLayout::padding)
        .field("childAlignment", &UiRowLayout::childAlignment)
        .field("fitContent", &UiRowLayout::fitContent);
}

}  // namespace engine
