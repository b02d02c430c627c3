#include "game/characters/CharactorMoving.h"

#include "engine/core/Transform.h"

namespace game {

void CharactorMoving::update() {
    engine::Vec3 p = transform().position();
    engine::Vec3 d = p - lastPos;
    // Equal within about 0.00001 units, as positions are compared everywhere else.
    if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f) {
        isMoving = false;
    } else {
        lastPos = p;
        isMoving = true;
    }
}

}  // namespace game
