/*
 * Componentwise float arithmetic, where a Vec2 converts in with a depth and xy() drops it again,
 * so plane maths can run in Vec2.
 */
#pragma once
#include <cmath>

#include "engine/core/Vec2.h"

namespace engine {

// A 3D vector: positions carry a depth (the camera sits at z = -10), rotations are
// Euler angles in degrees, scales have three axes.
struct Vec3 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.f) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 passed where a Vec3 is expected converts silently, at depth 0.
    constexpr Vec3(Vec2 v, float z_ = 0.f) : x(v.x), y(v.y), z(z_) {}

    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }

    constexpr float sqrLength() const { return x * x + y * y + z * z; }
    float length() const { return std::sqrt(sqrLength()); }
    // t is not clamped: from 0 to 10, 1.5 gives 15.
    static constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

    // Compares squared distance: points 0.000006 apart give 3.6e-11 and are equal, 0.00002 apart
    // give 4e-10 and are not. A NaN component makes it false.
    bool operator==(Vec3 o) const { return (*this - o).sqrLength() < 1e-10f; }
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    static constexpr Vec3 one() { return {1.f, 1.f, 1.f}; }
};

}  // namespace engine
