#pragma once
#include <optional>
#include <string_view>

namespace engine {

// Easing curves. The numbers are fixed: level files store a curve as its number.
// Every curve maps progress t in [0, 1] to eased progress, 0 at t = 0 and 1 at t = 1
// exactly; Elastic and Back overshoot in between.
//
// The standard curves follow the usual easing equations: Back with overshoot 1.70158
// (InOutBack scales it by 1.525), Elastic with amplitude 1 and period 0.3 (InOutElastic
// stretches the period by 1.5, to 0.45), Bounce with its four parabolic arcs.
// Unset means "the default ease": OutQuad.
//
// The flash curves are ours. A flash blinks between the start value and the end value
// n times (n = flashes, default 3) and rests on the end value:
//     wave(u)     = (1 - cos((2n - 1) * pi * u)) / 2      0 at u = 0, 1 at u = 1, n peaks
//     Flash       = wave(t)                               evenly spaced blinks
//     InFlash     = wave(t^2)                             blinks start slow, speed up
//     OutFlash    = wave(1 - (1 - t)^2)                   blinks start fast, slow down
//     InOutFlash  = wave(InOutQuad(t))                    slow, fast, slow
enum class Ease : int {
    Unset = 0,
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
    Flash = 32,
    InFlash = 33,
    OutFlash = 34,
    InOutFlash = 35,
};

inline constexpr int kEaseCount = 36;
inline constexpr int kDefaultFlashes = 3;

// Eased progress for t; t is clamped to [0, 1]. flashes below 1 count as 1.
float easeValue(Ease ease, float t, int flashes = kDefaultFlashes);

// A curve by its stored number; an unknown number is logged and gives Unset (OutQuad).
Ease easeFromIndex(int index);
// A curve by its name as template files write it ("OutExpo"); nullopt when unknown.
std::optional<Ease> easeFromName(std::string_view name);
std::string_view easeName(Ease ease);
// For template files: "ease": "OutExpo" as well as "ease": 18.
bool enumFromName(std::string_view name, Ease& out);

}  // namespace engine
