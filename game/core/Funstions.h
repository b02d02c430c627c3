#pragma once
#include <string_view>

#include "engine/core/Vec2.h"
#include "game/core/EnumState.h"

namespace game {

// Small shared helpers.
class Funstions {
public:
    // Plays a camera shake of the camera-shake component by preset: PlayHit 0, GunShot 1,
    // SmallExploer 2, LangerExploer 3; any other value plays preset 0.
    static void SnakeCamenra(EnumState::Snake snake);
    // The mode of the current map (a MapType number); -1 when no map is current, which
    // matches no mode.
    static int getMapType();
    // Degrees from the +x axis to vec2 - vec1, negative when vec2 lies below vec1 (-180..180).
    static float AngleBetweenVector2(engine::Vec2 vec1, engine::Vec2 vec2);
    // False when both velocity components are below 0.1 in size. (Compared signed, a body
    // falling fast would count as still.)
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
