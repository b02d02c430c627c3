/*
 * Firing plays the sound first, then releases the load by disabling the keeper's joint and darkens
 * its lamps.
 */
#include "game/gadgets/DropMachine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/FixedJoint2D.h"

namespace game {

void DropMachine::fire() {
    playSound("drop");
    engine::GameObject* keeper = runtime().get(Keeper);
    // With the keeper gone, the switch is still heard but changes nothing.
    if (!keeper) return;
    if (auto* hold = keeper->getComponent<engine::FixedJoint2D>()) hold->setEnabled(false);
    blackOutLights(keeper);
}

void DropMachine::describe(engine::TypeBuilder<DropMachine>& t) {
    describeSwitch(t);
    t.field("Keeper", &DropMachine::Keeper);
}

}  // namespace game
