#include "game/gadgets/HideMachine.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace game {

void HideMachine::fire() {
    playSound("drop");
    engine::GameObject* cover = runtime().get(target);
    if (!cover) return;
    engine::GameObject* above = cover->parent();
    // The list is taken first: re-parenting changes the cover's children as it goes.
    const std::vector<engine::ObjectHandle> freed = cover->childHandles();
    for (engine::ObjectHandle h : freed)
        if (engine::GameObject* c = runtime().get(h)) c->setParent(above, true);
    runtime().destroy(*cover);
}

void HideMachine::describe(engine::TypeBuilder<HideMachine>& t) {
    describeSwitch(t);
    t.field("target", &HideMachine::target);
}

}  // namespace game
