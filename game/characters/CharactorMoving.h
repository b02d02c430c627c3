#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

namespace game {

// Tells whether a figure moved during the last frame; the level waits for still bodies
// before it declares a win.
class CharactorMoving : public engine::Component {
public:
    engine::Vec3 lastPos{0, 0, 0};
    bool isMoving = false;

    bool IsMoving() const { return isMoving; }
    void update() override;

    static void describe(engine::TypeBuilder<CharactorMoving>&) {}
};

}  // namespace game
