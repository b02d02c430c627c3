#pragma once
#include "engine/core/Handle.h"
#include "game/gadgets/MachineSwitch.h"

namespace game {

// A switch that takes a cover away ("drop"): every child of the cover moves up to the
// cover's parent where it is in the world, then the cover is removed.
class HideMachine : public MachineSwitch {
public:
    engine::ObjectHandle target{};

    static void describe(engine::TypeBuilder<HideMachine>& t);

protected:
    void fire() override;
};

}  // namespace game
