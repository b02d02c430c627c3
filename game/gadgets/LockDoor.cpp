/*
 * Looks up two door leaves, starts the tween on each one it finds, then blackens their lamps.
 */
#include "game/gadgets/LockDoor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenAnimation.h"

namespace game {

void LockDoor::fire() {
    engine::GameObject* leaves[] = {runtime().get(door1), runtime().get(door2)};
    for (engine::GameObject* leaf : leaves)
        if (leaf)
            if (auto* motion = leaf->getComponent<engine::TweenAnimation>()) motion->play();
    // A leaf that was not found is null here, and blackOutLights returns at once for it.
    for (engine::GameObject* leaf : leaves) blackOutLights(leaf);
}

void LockDoor::describe(engine::TypeBuilder<LockDoor>& t) {
    describeSwitch(t);
    t.field("door1", &LockDoor::door1).field("door2", &LockDoor::door2);
}

}  // namespace game
