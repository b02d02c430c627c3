/*
 * Starts boxes at the conveyor's own position while play is set, and lets a linear tween carry
 * each one away. update() holds the timing in time_; the tween's end calls back into
 * moveComplete(), which destroys the box.
 */
#include "game/economy/BoxMachine.h"

#include <cmath>

#include "engine/assets/Instantiator.h"
#include "engine/assets/TemplateDef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/ObjectTweens.h"

namespace game {

void BoxMachine::moveComplete(engine::GameObject* go) {
    if (go && !go->isBeingDestroyed()) runtime().destroy(*go);
}

void BoxMachine::update() {
    if (!play || !prelab.valid()) return;
    const float sceneTime = runtime().time().timeSinceLevelLoad;
    if (sceneTime < static_cast<float>(time_)) return;
    // Counted from now, not from the last due second: at 7.4 the next box is due at 9. A conveyor
    // that stood idle thus starts one box, not all those it missed.
    time_ = static_cast<int>(std::floor(sceneTime)) + kSpawnEverySeconds;

    engine::Instantiator::Placement at;
    at.position = transform().position();
    at.rotationZ = 0.f;
    engine::GameObject* box = engine::Instantiator::instantiate(runtime(), *prelab.def, &gameObject(), at);
    if (!box) return;
    // Conveyor and box may both be gone before the ride ends, so the callback keeps handles and
    // looks them up again.
    const engine::ObjectHandle boxHandle = box->handle();
    const engine::ObjectHandle self = gameObject().handle();
    engine::ObjectTweens(*box)
        .localMoveX(kRideEndX, kRideSeconds)
        .setEase(engine::Ease::Linear)
        .onComplete([self, boxHandle] {
            engine::Runtime& rt = engine::Runtime::current();
            engine::GameObject* conveyor = rt.get(self);
            auto* machine = conveyor ? conveyor->getComponent<BoxMachine>() : nullptr;
            // With the conveyor gone, the box is still removed, directly.
            if (machine) machine->moveComplete(rt.get(boxHandle));
            else if (engine::GameObject* left = rt.get(boxHandle)) rt.destroy(*left);
        });
}

void BoxMachine::describe(engine::TypeBuilder<BoxMachine>& t) {
    t.field("prelab", &BoxMachine::prelab).field("play", &BoxMachine::play);
}

}  // namespace game
