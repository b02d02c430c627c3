/*
 * Firing passes straight to the linked bomb with a zero vector; without a bomb nothing happens.
 */
#include "game/gadgets/BombMachine.h"

#include "game/weapons/Bomb.h"

namespace game {

void BombMachine::fire() {
    if (Bomb* charge = bomb.get()) charge->forceDestroy({0.f, 0.f});
}

void BombMachine::describe(engine::TypeBuilder<BombMachine>& t) {
    describeSwitch(t);
    t.field("bomb", &BombMachine::bomb);
}

}  // namespace game
