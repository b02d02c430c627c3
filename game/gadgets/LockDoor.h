#pragma once
#include "engine/core/Handle.h"
#include "game/gadgets/MachineSwitch.h"

namespace game {

// A switch that opens a pair of door leaves: each leaf plays the tween animation set up
// on it in the level piece, and the leaves' "Light" lamps go black. No sound of its own.
class LockDoor : public MachineSwitch {
public:
    engine::ObjectHandle door1{};
    engine::ObjectHandle door2{};

    static void describe(engine::TypeBuilder<LockDoor>& t);

protected:
    void fire() override;
};

}  // namespace game
