#pragma once
#include <string_view>

namespace engine {

// What one step of a tween animation drives. Template files name it ("LocalMoveX") or
// give its number.
enum class TweenStepKind : int {
    Move = 0,        // world position to `to`
    MoveX = 1,       // one world axis, to that axis of `to`
    MoveY = 2,
    MoveZ = 3,
    LocalMove = 4,
    LocalMoveX = 5,
    LocalMoveY = 6,
    LocalMoveZ = 7,
    Rotate = 8,       // world Euler angles `to`, the shortest way
    LocalRotate = 9,
    Scale = 10,       // local scale to `to`
    ShakeScale = 11,  // shakes about the value at the step's start: strength, vibrato...
    ShakePosition = 12,
    Fade = 13,        // alpha to `alpha` (a TweenableColor on the target)
    Color = 14,       // to `color`
    UiSize = 15,      // size to `to`.x, `to`.y (a TweenableRect on the target)
    UiPosition = 16,  // anchored position to `to`.x, `to`.y
    Interval = 17,    // waits `duration`; still a step with its own event
};

inline constexpr int kTweenStepKindCount = 18;

bool enumFromName(std::string_view name, TweenStepKind& out);
std::string_view tweenStepKindName(TweenStepKind kind);

}  // namespace engine
