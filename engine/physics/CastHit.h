#pragma once
#include "engine/core/Vec2.h"
#include "engine/physics/PhysicsIds.h"

namespace engine {

// The first collider a swept circle meets.
struct CastHit {
    ColliderId collider{};
    BodyId body{};
    Vec2 point{};      // on the collider's surface (polygons carry a 0.01 skin)
    Vec2 normal{};     // unit, the surface normal at the hit, facing the caster
    Vec2 centroid{};   // the circle's centre when it touches
    float fraction = 0.f;  // 0..1 of the cast distance; 0 when the circle starts inside
    float distance = 0.f;  // units travelled before the hit
};

}  // namespace engine
