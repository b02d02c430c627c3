#pragma once

#include <box2d/b2_fixture.h>
#include <box2d/b2_math.h>

#include "engine/core/Vec2.h"
#include "engine/physics/PhysicsIds.h"

namespace engine {

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 toVec(const b2Vec2& v) { return {v.x, v.y}; }

// The collider a fixture belongs to. Box2D 2.4 offers the user data through a non-const
// accessor only.
inline ColliderId colliderOf(const b2Fixture* f) {
    return ColliderId::unpack(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

}  // namespace engine
