#pragma once
#include "engine/core/Ref.h"
#include "game/gadgets/MachineSwitch.h"

namespace game {

class Bomb;

// A switch that sets off a bomb of the level. No sound of its own: the blast has one.
class BombMachine : public MachineSwitch {
public:
    engine::Ref<Bomb> bomb;

    static void describe(engine::TypeBuilder<BombMachine>& t);

protected:
    void fire() override;
};

}  // namespace game
