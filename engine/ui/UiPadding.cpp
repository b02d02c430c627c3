/*
 * Maps the four sides to their keys in files, so renaming a key breaks existing files.
 */
#include "engine/ui/UiPadding.h"

#include "engine/assets/FieldCodec.h"

namespace engine {

void UiPadding::describe(RecordBuilder<UiPadding>& r) {
    r.field("left", &UiPadding::left)
        .field("right", &UiPadding::right)
        .field("top", &UiPadding::top)
        .field("bottom", &UiPadding::bottom);
}

}  // namespace engine
