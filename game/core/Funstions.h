#pragma once
#include <string_view>

#include "engine/core/Vec2.h"

namespace game {

// Small shared helpers. The mode and camera-shake helpers live with the menu and the
// camera, which they need.
class Funstions {
public:
    // Degrees from the +x axis to vec2 - vec1, negative when vec2 lies below vec1 (-180..180).
    static float AngleBetweenVector2(engine::Vec2 vec1, engine::Vec2 vec2);
    // False when both velocity components are below 0.1 (signed: a body falling fast
    // counts as still, as the settle check has always done).
    static bool checkMoving(engine::Vec2 velocity);
    // Decimal text to an integer; text that is not one gives 0 and a log line.
    static int ConvestToInt(std::string_view text);
    // Rounding with ties to even, as the level writer stores positions.
    static float RoundToNearestHalf(float a);
    static float RoundFloat1Decimal(float f);
    static float RoundFloat2Decimal(float f);
    static float RoundFloat3Decimal(float f);
};

}  // namespace game
