#pragma once
#include "engine/core/Vec2.h"

namespace game {

// What bullets and blasts damage besides figures: the glass pieces of the level carry a
// component that implements it. A bullet deals 1 with its direction and the point of the
// hit; a blast deals 4 with twice the bomb's direction and no point.
class Breakable {
public:
    virtual ~Breakable() = default;
    virtual void takeDamage(int dame, engine::Vec2 bulletMove, engine::Vec2 aatPos) = 0;
};

}  // namespace game
