/*
 * Maps tween step kinds to their names and back through one table whose positions are the enum's
 * numbers. Reading a name scans the table; writing one indexes it after a range check.
 */
#include "engine/tween/TweenStepKind.h"

#include <array>

namespace engine {

namespace {
// Order matters: "LocalMoveX" sits at index 5 because its enum value is 5. A name left out still
// compiles and shifts the later ones.
constexpr std::array<std::string_view, kTweenStepKindCount> kStepKindNames = {
    "Move",   "MoveX",      "MoveY", "MoveZ",  "LocalMove",  "LocalMoveX",
    "LocalMoveY", "LocalMoveZ", "Rotate", "LocalRotate", "Scale", "ShakeScale",
    "ShakePosition", "Fade", "Color", "UiSize", "UiPosition", "Interval",
};
}  // namespace

// An unknown name leaves `out` untouched.
bool enumFromName(std::string_view name, TweenStepKind& out) {
    for (size_t i = 0; i < kStepKindNames.size(); ++i) {
        if (kStepKindNames[i] == name) {
            out = static_cast<TweenStepKind>(i);
            return true;
        }
    }
    return false;
}

std::string_view tweenStepKindName(TweenStepKind kind) {
    int i = static_cast<int>(kind);
    if (i < 0 || i >= kTweenStepKindCount) return "?";
    return kStepKindNames[static_cast<size_t>(i)];
}

}  // namespace engine
