/*
 * Plays every machine on an object from a list taken beforehand, skipping those whose reference is
 * empty by their turn.
 */
#include "game/weapons/SwitchMachine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

void SwitchMachine::playAll(engine::GameObject& object) {
    std::vector<engine::Ref<engine::Component>> machines;
    // SwitchMachine is no Component, so a cast across is needed to hold a Ref.
    for (SwitchMachine* m : object.getComponents<SwitchMachine>())
        if (auto* c = dynamic_cast<engine::Component*>(m)) machines.emplace_back(c);
    for (const auto& ref : machines)
        if (auto* c = ref.get())
            if (auto* m = dynamic_cast<SwitchMachine*>(c)) m->Play();
}

}  // namespace game
