/*
 * Turns linear progress into eased progress by closed-form formulas, and converts curves from
 * their numbers and to and from their names. easeValue is the way in: it answers for progress at
 * or beyond the ends itself and hands the rest to evaluate, which picks the formula and works in
 * double until the result is narrowed to float. The small helpers serve several curves by
 * mirroring, halving or warping progress. No state is kept between calls, so they may come in any
 * order.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Computed in double: the curves are cheap and the end points stay clean.
constexpr double kPi = 3.14159265358979323846;
constexpr double kBackOvershoot = 1.70158;
constexpr double kElasticPeriod = 0.3;

// Four parabolas of the same steepness that meet at height 1: the first rises from 0, the others
// dip to 0.75, 0.9375 and 0.984375. At t = 1.5 / 2.75 the shifted t is 0, the low point 0.75; at
// the seam 2 / 2.75 it is 0.5 / 2.75, giving 0.25 + 0.75 = 1. Each shift belongs to its offset:
// changing one alone opens a jump at a seam.
double outBounce(double t) {
    if (t < 1.0 / 2.75) return 7.5625 * t * t;
    if (t < 2.0 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

// Time and value are both mirrored, so the small bounces come first.
double inBounce(double t) { return 1.0 - outBounce(1.0 - t); }

// Amplitude 1, so the phase shift is a quarter period.
double inElastic(double t, double period) {
    double s = period / 4.0;
    t -= 1.0;
    // At t = 1 the sine is taken a quarter turn back, -1, so the result is 1. Near t = 0 with
    // period 0.3 it is about -0.0005, a gap easeValue covers by returning 0 itself.
    return -(std::exp2(10.0 * t) * std::sin((t - s) * 2.0 * kPi / period));
}

double outElastic(double t, double period) {
    double s = period / 4.0;
    return std::exp2(-10.0 * t) * std::sin((t - s) * 2.0 * kPi / period) + 1.0;
}

double inOutQuad(double t) { return t < 0.5 ? 2.0 * t * t : -1.0 + (4.0 - 2.0 * t) * t; }

double flashWave(double u, int flashes) {
    // An odd number of half swings ends on a peak. Three flashes make 5, with peaks at u = 0.2,
    // 0.6 and 1.
    double halfSwings = 2.0 * flashes - 1.0;
    return (1.0 - std::cos(halfSwings * kPi * u)) / 2.0;
}

double evaluate(Ease ease, double t, int flashes) {
    // The formulas rely on t lying between 0 and 1: the circular ones, for instance, would take
    // the root of a negative number beyond 1.
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0 - std::cos(t * kPi / 2.0);
        case Ease::OutSine: return std::sin(t * kPi / 2.0);
        case Ease::InOutSine: return -0.5 * (std::cos(kPi * t) - 1.0);
        case Ease::InQuad: return t * t;
        case Ease::Unset:
        case Ease::OutQuad: return t * (2.0 - t);
        case Ease::InOutQuad: return inOutQuad(t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            double u = t - 1.0;
            return u * u * u + 1.0;
        }
        case Ease::InOutCubic: {
            if (t < 0.5) return 4.0 * t * t * t;
            // The halves meet at t = 0.5, where u is -1 and 0.5 * -1 + 1 = 0.5.
            double u = 2.0 * t - 2.0;
            return 0.5 * u * u * u + 1.0;
        }
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: {
            double u = t - 1.0;
            return 1.0 - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5) return 8.0 * t * t * t * t;
            double u = t - 1.0;
            return 1.0 - 8.0 * u * u * u * u;
        }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: {
            double u = t - 1.0;
            return u * u * u * u * u + 1.0;
        }
        case Ease::InOutQuint: {
            if (t < 0.5) return 16.0 * t * t * t * t * t;
            double u = 2.0 * t - 2.0;
            return 0.5 * u * u * u * u * u + 1.0;
        }
        case Ease::InExpo: return std::exp2(10.0 * (t - 1.0));
        case Ease::OutExpo: return 1.0 - std::exp2(-10.0 * t);
        case Ease::InOutExpo:
            if (t < 0.5) return 0.5 * std::exp2(10.0 * (2.0 * t - 1.0));
            return 0.5 * (2.0 - std::exp2(-10.0 * (2.0 * t - 1.0)));
        case Ease::InCirc: return 1.0 - std::sqrt(1.0 - t * t);
        case Ease::OutCirc: {
            double u = t - 1.0;
            return std::sqrt(1.0 - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5) return -0.5 * (std::sqrt(1.0 - 4.0 * t * t) - 1.0);
            double u = 2.0 * t - 2.0;
            return 0.5 * (std::sqrt(1.0 - u * u) + 1.0);
        }
        case Ease::InElastic: return inElastic(t, kElasticPeriod);
        case Ease::OutElastic: return outElastic(t, kElasticPeriod);
        case Ease::InOutElastic: {
            double period = kElasticPeriod * 1.5;
            double u = t * 2.0;
            if (u < 1.0) return 0.5 * inElastic(u, period);
            return 0.5 * outElastic(u - 1.0, period) + 0.5;
        }
        // Negative while t is below 1.70158 / 2.70158, about 0.63: t = 0.5 gives 0.25 * (1.35079 -
        // 1.70158), about -0.088.
        case Ease::InBack: return t * t * ((kBackOvershoot + 1.0) * t - kBackOvershoot);
        case Ease::OutBack: {
            double u = t - 1.0;
            return u * u * ((kBackOvershoot + 1.0) * u + kBackOvershoot) + 1.0;
        }
        case Ease::InOutBack: {
            double s = kBackOvershoot * 1.525;
            double u = t * 2.0;
            if (u < 1.0) return 0.5 * (u * u * ((s + 1.0) * u - s));
            u -= 2.0;
            return 0.5 * (u * u * ((s + 1.0) * u + s) + 2.0);
        }
        case Ease::InBounce: return inBounce(t);
        case Ease::OutBounce: return outBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5) return inBounce(t * 2.0) * 0.5;
            return outBounce(t * 2.0 - 1.0) * 0.5 + 0.5;
        case Ease::Flash: return flashWave(t, flashes);
        // With 3 flashes the first peak, at u = 0.2, comes at t = 0.45 here and at about 0.11 in
        // OutFlash.
        case Ease::InFlash: return flashWave(t * t, flashes);
        case Ease::OutFlash: return flashWave(1.0 - (1.0 - t) * (1.0 - t), flashes);
        case Ease::InOutFlash: return flashWave(inOutQuad(t), flashes);
    }
    return t * (2.0 - t);  // a value outside the enumeration: the default curve
}

// Indexed by the enum's number, so the order must match Ease. A missing entry would still compile
// and leave an empty name at the end.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Unset",     "Linear",     "InSine",       "OutSine",    "InOutSine",  "InQuad",
    "OutQuad",   "InOutQuad",  "InCubic",      "OutCubic",   "InOutCubic", "InQuart",
    "OutQuart",  "InOutQuart", "InQuint",      "OutQuint",   "InOutQuint", "InExpo",
    "OutExpo",   "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc",  "InElastic",
    "OutElastic", "InOutElastic", "InBack",    "OutBack",    "InOutBack",  "InBounce",
    "OutBounce", "InOutBounce", "Flash",       "InFlash",    "OutFlash",   "InOutFlash",
};

}  // namespace

float easeValue(Ease ease, float t, int flashes) {
    // The ends are exact for every curve, so a finished tween lands on its end value.
    if (!(t > 0.f)) return 0.f;  // also catches NaN
    if (t >= 1.f) return 1.f;
    // With one flash, flashWave is a single half cosine, the same curve as InOutSine.
    return static_cast<float>(evaluate(ease, t, flashes < 1 ? 1 : flashes));
}

Ease easeFromIndex(int index) {
    if (index < 0 || index >= kEaseCount) {
        Log::line("unknown ease " + std::to_string(index) + ", using the default (OutQuad)");
        return Ease::Unset;
    }
    return static_cast<Ease>(index);
}

std::optional<Ease> easeFromName(std::string_view name) {
    // An exact, case-sensitive match; "Unset" counts as a known name.
    for (int i = 0; i < kEaseCount; ++i)
        if (kNames[static_cast<size_t>(i)] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

bool enumFromName(std::string_view name, Ease& out) {
    std::optional<Ease> e = easeFromName(name);
    // out keeps its old value when the name is unknown.
    if (e) out = *e;
    return e.has_value();
}

std::string_view easeName(Ease ease) {
    int i = static_cast<int>(ease);
    if (i < 0 || i >= kEaseCount) return "Unset";
    return kNames[static_cast<size_t>(i)];
}

}  // namespace engine
