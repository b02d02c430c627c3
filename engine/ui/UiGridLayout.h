#pragma once
#include "engine/ui/UiLayoutGroup.h"

namespace engine {

template <typename T>
class TypeBuilder;

// Places the children in cells of cellSize, `columns` to a row (0: as many as the width
// holds), left to right and then top to bottom, `spacing` apart; every child is sized to
// its cell. The block of cells is placed by childAlignment; the last row, if short,
// starts at the left like the others. fitContent sets the rect's height to the rows.
class UiGridLayout : public UiLayoutGroup {
public:
    Vec2 cellSize{100.f, 100.f};
    Vec2 spacing{0.f, 0.f};
    int columns = 0;

    // The columns the last arrangement used.
    int columnCount() const { return usedColumns_; }

    void arrange() override;

    static void describe(TypeBuilder<UiGridLayout>& t);

private:
    int usedColumns_ = 0;
};

}  // namespace engine
