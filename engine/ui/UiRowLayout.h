#pragma once
#include <string_view>
#include <vector>

#include "engine/ui/UiLayoutGroup.h"

namespace engine {

template <typename T>
class TypeBuilder;

enum class UiLayoutDirection { Horizontal, Vertical };
bool enumFromName(std::string_view name, UiLayoutDirection& out);

// Places the children one after the other, left to right (a row of level tiles) or top
// to bottom (the rows of a level group, the groups of a page), `spacing` canvas units
// apart, each at its own size. Across the direction each child is aligned by
// childAlignment within the tallest (or widest) one. fitContent sizes the rect along the
// direction to hold them all, padding included.
class UiRowLayout : public UiLayoutGroup {
public:
    UiLayoutDirection direction = UiLayoutDirection::Horizontal;
    float spacing = 0.f;

    void arrange() override;

    static void describe(TypeBuilder<UiRowLayout>& t);

private:
    std::vector<Vec2> sizes_;
};

}  // namespace engine
