/*
 * Gives value tweens one set of operations over floats, vectors and colours, so the tween code is
 * written once as a template. ValueTween adds a relative end, takes the difference between end and
 * start, and scales that by the eased progress. The finite check lets it refuse a bad start or end
 * before anything is written.
 */
#pragma once
#include <cmath>
#include <concepts>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {

// The arithmetic a value tween needs, per value type. Specialised for the four types a
// tween can drive: float, Vec2, Vec3 and Color (channel by channel).
template <typename T>
struct TweenValue;

template <>
struct TweenValue<float> {
    static float add(float a, float b) { return a + b; }
    static float sub(float a, float b) { return a - b; }
    static float scale(float a, float s) { return a * s; }
    static bool finite(float a) { return std::isfinite(a); }
};

template <>
struct TweenValue<Vec2> {
    static Vec2 add(Vec2 a, Vec2 b) { return a + b; }
    static Vec2 sub(Vec2 a, Vec2 b) { return a - b; }
    static Vec2 scale(Vec2 a, float s) { return a * s; }
    static bool finite(Vec2 a) { return a.isFinite(); }
};

template <>
struct TweenValue<Vec3> {
    static Vec3 add(Vec3 a, Vec3 b) { return a + b; }
    static Vec3 sub(Vec3 a, Vec3 b) { return a - b; }
    static Vec3 scale(Vec3 a, float s) { return a * s; }
    static bool finite(Vec3 a) { return a.isFinite(); }
};

// Channels are not clamped here: fading from 1 to 0.2 needs a change of -0.8, and an easing that
// overshoots can pass 1.
template <>
struct TweenValue<Color> {
    static Color add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
    static Color scale(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
    static bool finite(Color a) {
        return std::isfinite(a.r) && std::isfinite(a.g) && std::isfinite(a.b) && std::isfinite(a.a);
    }
};

// Matches these exact types only, so an int or double is refused instead of converted. A new value
// type needs both a specialisation above and an entry here.
template <typename T>
concept TweenableValue = std::same_as<T, float> || std::same_as<T, Vec2> ||
                         std::same_as<T, Vec3> || std::same_as<T, Color>;

}  // namespace engine
