/*
 * Works out a column count, then the size of the whole block of cells, then places each child by
 * its index. The order matters: the row count depends on the columns, fitContent on the rows, and
 * the alignment offset on the height that fitContent leaves.
 */
#include "engine/ui/UiGridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TypeBuilder.h"
#include "engine/ui/UiRect.h"

namespace engine {

void UiGridLayout::arrange() {
    UiRect* self = ownRect();
    if (!self) return;
    const auto& kids = arrangedChildren();
    const int n = static_cast<int>(kids.size());
    const Vec2 cell{std::max(cellSize.x, 0.f), std::max(cellSize.y, 0.f)};

    Vec2 area = self->size();
    int cols = columns;
    if (cols <= 0) {
        float inner = area.x - padding.left - padding.right;
        float step = cell.x + spacing.x;
        // n cells take n widths but only n - 1 gaps, so one gap is added to the width before
        // dividing: 320 wide with cells of 100 and spacing 10 gives 330 / 110 = 3. The small
        // addend keeps a rounding error from losing a column.
        cols = step > 1e-4f ? static_cast<int>(std::floor((inner + spacing.x) / step + 1e-4f)) : 1;
    }
    cols = std::max(cols, 1);
    // Two children in a four-column grid are aligned as a block two cells wide. The minimum of 1
    // keeps the gap count from going negative when empty.
    const int usedCols = std::min(cols, std::max(n, 1));
    // Rounds up: 7 children in 3 columns need 3 rows.
    const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    usedColumns_ = usedCols;
    const Vec2 block{float(usedCols) * cell.x + float(usedCols - 1) * spacing.x,
                     rows == 0 ? 0.f : float(rows) * cell.y + float(rows - 1) * spacing.y};
    if (fitContent) {
        area.y = padding.top + padding.bottom + block.y;
        self->setSize(area);
        area = self->size();
    }
    const Vec2 inner{area.x - padding.left - padding.right, area.y - padding.top - padding.bottom};
    const Vec2 start = blockOffset(inner, block);
    for (int i = 0; i < n; ++i) {
        const int col = i % cols, row = i / cols;
        place(*kids[static_cast<size_t>(i)],
              {start.x + float(col) * (cell.x + spacing.x), start.y + float(row) * (cell.y + spacing.y)}, cell);
    }
}

void UiGridLayout::describe(TypeBuilder<UiGridLayout>& t) {
    t.field("cellSize", &UiGridLayout::cellSize)
        .field("spacing", &UiGridLayout::spacing)
        .field("columns", &UiGridLayout::columns)
        .field("padding", &UiGridLayout::padding)
        .field("childAlignment", &UiGridLayout::childAlignment)
        .field("fitContent", &UiGridLayout::fitContent);
}

}  // namespace engine
