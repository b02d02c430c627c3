#pragma once
#include <string>
#include <string_view>

namespace engine {

template <typename R>
class RecordBuilder;

// How a shake's strength changes over its duration.
enum class ShakeFalloff { None, Linear, EaseOut };
bool enumFromName(std::string_view name, ShakeFalloff& out);

// One entry of a camera shake's list: the scene names them and the game plays them by
// index or by name.
struct ShakePreset {
    std::string name;
    float duration = 0.3f;   // seconds of scaled time
    float strength = 0.2f;   // largest offset of the view, world units
    float frequency = 25.f;  // changes of direction per second
    ShakeFalloff falloff = ShakeFalloff::Linear;

    static void describe(RecordBuilder<ShakePreset>& r);
};

}  // namespace engine
