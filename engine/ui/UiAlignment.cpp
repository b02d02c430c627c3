/*
 * Reads alignment names and turns an alignment into a position within a rectangle.
 */
#include "engine/ui/UiAlignment.h"

namespace engine {

bool enumFromName(std::string_view name, UiAlignment& out) {
    struct Entry {
        std::string_view name;
        UiAlignment value;
    };
    // Each name carries its value, so the order here is free, unlike the enum's own order, which
    // alignmentFraction() relies on.
    static constexpr Entry kNames[] = {
        {"UpperLeft", UiAlignment::UpperLeft},     {"UpperCenter", UiAlignment::UpperCenter},
        {"UpperRight", UiAlignment::UpperRight},   {"MiddleLeft", UiAlignment::MiddleLeft},
        {"MiddleCenter", UiAlignment::MiddleCenter}, {"MiddleRight", UiAlignment::MiddleRight},
        {"LowerLeft", UiAlignment::LowerLeft},     {"LowerCenter", UiAlignment::LowerCenter},
        {"LowerRight", UiAlignment::LowerRight},
    };
    for (const Entry& e : kNames)
        if (e.name == name) {
            out = e.value;
            return true;
        }
    return false;
}

Vec2 alignmentFraction(UiAlignment alignment) {
    // The enum runs row by row from the top, three to a row. MiddleRight is 5: column 5 % 3 = 2
    // gives x = 1, and row 5 / 3 = 1 gives y = 0.5.
    int i = static_cast<int>(alignment);
    float x = static_cast<float>(i % 3) * 0.5f;
    float y = 1.f - static_cast<float>(i / 3) * 0.5f;
    return {x, y};
}

}  // namespace engine
