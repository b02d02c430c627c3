/*
 * Turns falloff names from content into enum values and lists the keys under which a preset's
 * members are read.
 */
#include "engine/render/ShakePreset.h"

#include "engine/assets/FieldCodec.h"
#include "engine/assets/RecordBuilder.h"

namespace engine {

// Matching is exact and case-sensitive: "linear" returns false, and out then keeps the value it
// had.
bool enumFromName(std::string_view name, ShakeFalloff& out) {
    if (name == "None") out = ShakeFalloff::None;
    else if (name == "Linear") out = ShakeFalloff::Linear;
    else if (name == "EaseOut") out = ShakeFalloff::EaseOut;
    else return false;
    return true;
}

void ShakePreset::describe(RecordBuilder<ShakePreset>& r) {
    r.field("name", &ShakePreset::name)
        .field("duration", &ShakePreset::duration)
        .field("strength", &ShakePreset::strength)
        .field("frequency", &ShakePreset::frequency)
        .field("falloff", &ShakePreset::falloff);
}

}  // namespace engine
