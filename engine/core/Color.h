/*
 * Holds a colour as four floats and converts it to and from 8-bit channels. Bytes are divided by
 * 255 on the way in; clamping happens only on the way out, so a stored channel may lie outside
 * 0..1.
 */
#pragma once
#include <cstdint>

namespace engine {

// A colour with channels in 0..1, as content files and tweens use them.
struct Color {
    float r = 1.f;
    float g = 1.f;
    float b = 1.f;
    float a = 1.f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color fromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    // t is not clamped: from 0.2 to 0.6, t = 0.5 gives 0.4 and t = 2 gives 1.0.
    static constexpr Color lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    uint8_t r8() const { return toByte(r); }
    uint8_t g8() const { return toByte(g); }
    uint8_t b8() const { return toByte(b); }
    uint8_t a8() const { return toByte(a); }

    bool operator==(const Color&) const = default;

private:
    static uint8_t toByte(float v) {
        // Clamping first keeps the cast in range, and adding 0.5 rounds: 0.5 becomes 127.5 + 0.5 =
        // 128.
        float c = v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
        return static_cast<uint8_t>(c * 255.f + 0.5f);
    }
};

}  // namespace engine
