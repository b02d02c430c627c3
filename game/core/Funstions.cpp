/*
 * Gathers stateless helpers for camera shakes, the current map type, vector angles, movement,
 * number parsing and rounding. Missing or malformed input gives a fallback value instead of an
 * error.
 */
#include "game/core/Funstions.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/CameraShake.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MapManager.h"

namespace game {

void Funstions::SnakeCamenra(EnumState::Snake snake) {
    int index = static_cast<int>(snake);
    if (index < 0 || index > 3) index = 0;
    const auto& shakes = engine::CameraShake::live();
    if (!shakes.empty()) shakes.front()->play(index);
}

int Funstions::getMapType() {
    MainMenu* menu = MainMenu::instane();
    MapManager* maps = menu ? menu->mapManager.get() : nullptr;
    // -1 is no MapType member, which keeps "no map" apart from CALSUAL, whose number is 0.
    if (!maps || !maps->thisMap) return -1;
    return static_cast<int>(maps->thisMap->type);
}

float Funstions::AngleBetweenVector2(engine::Vec2 vec1, engine::Vec2 vec2) {
    engine::Vec2 d{vec2.x - vec1.x, vec2.y - vec1.y};
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len < 1e-15f) return 0.f;  // no direction: the angle of a zero vector is 0
    // Rounding can push the quotient just past 1 or -1, where acos gives NaN.
    float c = std::fmax(-1.f, std::fmin(1.f, d.x / len));
    float degrees = std::acos(c) * 57.29578f;
    // acos covers only 0 to 180 degrees, so y supplies the sign: from (0, 0) to (0, -2) the result
    // is -90.
    return vec2.y < vec1.y ? -degrees : degrees;
}

bool Funstions::checkMoving(engine::Vec2 velocity) {
    // Tested per axis, not by length: (0.09, 0.09) counts as resting.
    return !(std::fabs(velocity.x) < 0.1f && std::fabs(velocity.y) < 0.1f);
}

int Funstions::ConvestToInt(std::string_view text) {
    std::string_view t = text;
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    // from_chars accepts a minus sign but no plus.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    int value = 0;
    auto res = std::from_chars(t.data(), t.data() + t.size(), value);
    // The whole text must be consumed: "12a" stops at the letter, and an overflow sets ec; both
    // give 0.
    if (t.empty() || res.ec != std::errc() || res.ptr != t.data() + t.size()) {
        engine::Log::line("not a whole number: \"" + std::string(text) + "\"");
        return 0;
    }
    return value;
}

// nearbyint rounds with the default mode, ties to even.
float Funstions::RoundToNearestHalf(float a) { return std::nearbyint(a * 2.f) / 2.f; }
// 1.25 becomes 12.5, a tie that goes to 12, so the result is 1.2.
float Funstions::RoundFloat1Decimal(float f) { return std::nearbyint(f * 10.f) / 10.f; }
float Funstions::RoundFloat2Decimal(float f) { return std::nearbyint(f * 100.f) / 100.f; }
float Funstions::RoundFloat3Decimal(float f) { return std::nearbyint(f * 1000.f) / 1000.f; }

}  // namespace game
