#pragma once
#include <functional>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/tween/Tween.h"

namespace engine {

struct ShakeOptions {
    Vec3 strength{1.f, 1.f, 1.f};  // largest offset per axis, in the value's own units
    float vibrato = 10.f;          // shakes per second
    float randomness = 90.f;       // degrees (0..180) each shake may turn away from straight back
    bool fadeOut = true;           // offsets shrink linearly to nothing over the duration
};

// Shakes a Vec3 (a scale or a position) about the value it had when the shake started
// (its rest value) and ends exactly on it.
//
// The path is drawn when the shake is made, from engine::Random, so a seeded run replays
// it: round(vibrato * duration) segments (at least 2) of equal length; the first point
// and the last are the rest value; every point between is the rest value plus an offset
// of the strength in a direction that turns from the previous one by 180 degrees plus a
// random angle within +-randomness (in the xy plane; z moves opposite to y). With fade out
// the offsets shrink linearly from full strength at the first shake. Within a segment the
// value moves by the tween's ease (default OutQuad).
class ShakeTween final : public Tween {
public:
    using Getter = std::function<Vec3()>;
    using Setter = std::function<void(Vec3)>;

    ShakeTween(Getter getter, Setter setter, float duration, ShakeOptions options);

    Vec3 restValue() const { return rest_; }
    // The offsets from the rest value at the segment ends, first and last zero.
    const std::vector<Vec3>& pathOffsets() const { return points_; }

protected:
    bool begin() override;
    void apply(float progress, int pass) override;

private:
    Getter getter_;
    Setter setter_;
    Vec3 rest_{};
    std::vector<Vec3> points_;
};

}  // namespace engine
