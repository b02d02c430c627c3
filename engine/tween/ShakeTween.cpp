/*
 * Draws a whole random path once, in the constructor, and afterwards only plays it back. begin()
 * reads the rest value through the getter; apply() then finds the segment the progress falls in
 * and writes the rest value plus a blend of that segment's two end offsets. Since the offsets are
 * stored apart from the rest value, a restarted shake follows the same path again without new
 * random draws.
 */
#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Angles.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {

namespace {


float usable(float value, float fallback, const char* what) {
    if (std::isfinite(value)) return value;
    Log::line(std::string("shake ") + what + " is not finite, using " + std::to_string(fallback));
    return fallback;
}

}  // namespace

ShakeTween::ShakeTween(Getter getter, Setter setter, float duration, ShakeOptions options)
    : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)) {
    Vec3 strength = options.strength;
    if (!strength.isFinite()) {
        Log::line("shake strength is not finite, using 0");
        strength = {};
    }
    float vibrato = usable(options.vibrato, 10.f, "vibrato");
    if (vibrato < 0.f) {
        Log::line("shake vibrato " + std::to_string(vibrato) + " is negative, using 0");
        vibrato = 0.f;
    }
    float randomness = usable(options.randomness, 90.f, "randomness");
    if (randomness < 0.f || randomness > 180.f) {
        Log::line("shake randomness " + std::to_string(randomness) + " is outside 0..180, clamped");
        randomness = std::clamp(randomness, 0.f, 180.f);
    }

    // With vibrato 10 and a duration of 0.5 this gives 5 segments, so 4 offsets between the two
    // zero ends. The minimum of 2 leaves room for one offset even when vibrato or duration is 0.
    int segments = std::max(2, static_cast<int>(std::lround(vibrato * this->duration())));
    points_.reserve(static_cast<size_t>(segments) + 1);
    points_.push_back({});
    float angle = Random::range(0.f, 360.f);
    const int shakes = segments - 1;
    for (int k = 1; k <= shakes; ++k) {
        if (k > 1) angle += 180.f + Random::range(-randomness, randomness);
        // With 4 shakes the amplitudes are 1, 0.75, 0.5 and 0.25; zero is reached only at the
        // closing point.
        float amplitude = options.fadeOut ? static_cast<float>(shakes - k + 1) / shakes : 1.f;
        float c = std::cos(angle * kDegToRad) * amplitude;
        float s = std::sin(angle * kDegToRad) * amplitude;
        points_.push_back({strength.x * c, strength.y * s, -strength.z * s});
    }
    points_.push_back({});
}

bool ShakeTween::begin() {
    if (!setter_ || !getter_) {
        Log::line("shake without a getter or setter: stopped");
        return false;
    }
    rest_ = getter_();
    if (!rest_.isFinite()) {
        Log::line("shake rest value is not finite: stopped");
        return false;
    }
    return true;
}

void ShakeTween::apply(float progress, int /*pass*/) {
    if (progress <= 0.f || progress >= 1.f) {
        setter_(rest_);  // exactly the rest value, no offset arithmetic
        return;
    }
    const int segments = static_cast<int>(points_.size()) - 1;
    float position = progress * static_cast<float>(segments);
    // Progress 0.5 over 5 segments gives position 2.5, halfway through segment 2. The min keeps k
    // + 1 inside the path should the float product round up to the segment count.
    int k = std::min(static_cast<int>(position), segments - 1);
    float e = easeValue(ease(), position - static_cast<float>(k), flashes());
    Vec3 a = points_[static_cast<size_t>(k)];
    Vec3 b = points_[static_cast<size_t>(k) + 1];
    setter_(rest_ + a + (b - a) * e);
}

}  // namespace engine
