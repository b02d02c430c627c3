#pragma once

#include <numbers>

namespace engine {

// Rotations are stored in degrees (as level and scene files write them); Box2D and the
// trigonometry want radians.
inline constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
inline constexpr float kRadToDeg = 180.f / std::numbers::pi_v<float>;

}  // namespace engine
