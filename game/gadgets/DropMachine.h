#pragma once
#include "engine/core/Handle.h"
#include "game/gadgets/MachineSwitch.h"

namespace game {

// A switch that drops a load: the keeper holds it by a fixed joint, which the switch
// lets go ("drop"); the keeper's "Light" lamps go black.
class DropMachine : public MachineSwitch {
public:
    engine::ObjectHandle Keeper{};

    static void describe(engine::TypeBuilder<DropMachine>& t);

protected:
    void fire() override;
};

}  // namespace game
