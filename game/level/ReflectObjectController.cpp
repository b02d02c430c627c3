/*
 * Carries a level record's movement from plain numbers to a running tween. OnSetupActionData() has
 * to come before onStart(), which reads the fields when it builds the tween; a later call changes
 * the fields but builds no new tween. The handle stored at the end of onStart() is how
 * StopAction() finds the tween again.
 */
#include "game/level/ReflectObjectController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/TweenManager.h"

namespace game {

void ReflectObjectController::OnSetupActionData(const ActionData& data) {
    // A number outside 0 to 3 becomes NONE, so 7 or -1 in a file gives an object that stands
    // still.
    actionType = data.ActionType >= 0 && data.ActionType <= 3 ? static_cast<game::ActionType>(data.ActionType)
                                                              : game::ActionType::NONE;
    endValue = data.EndValue;
    actionTime = data.ActionTime;
    actionDelay = data.ActionDelay;
    ease = engine::easeFromIndex(data.ease);
    loop = data.loop;
    loopType = engine::loopTypeFromIndex(data.loopType, engine::LoopType::Yoyo);
}

void ReflectObjectController::StopAction() {
    // Without a current runtime the call ends here and the handle stays as it was.
    if (!engine::Runtime::hasCurrent()) return;
    if (engine::TweenManager* tweens = engine::TweenManager::find(runtime()))
        if (engine::Tween* t = tweens->get(tween)) t->kill();  // where it stands, no jump to the end
    tween = {};
}

void ReflectObjectController::onStart() {
    engine::GameObject* target = &gameObject();
    // A child handle that is null or no longer resolves leaves this object itself as the target.
    if (!actionOnchild.isNull())
        if (engine::GameObject* child = runtime().get(actionOnchild)) target = child;

    engine::ObjectTweens tweens(*target);
    engine::Tween* started = nullptr;
    switch (actionType) {
        case game::ActionType::ROTATE:
            started = &tweens.rotate(endValue, actionTime);
            break;
        // With (0, 5, 0) y alone moves, to 5; with (3, 0, 0) x alone; with (3, 5, 0) the whole
        // vector is used. The y test comes first, so (0, 0, 0) moves x to 0, and z counts only
        // when x and y are both nonzero.
        case game::ActionType::MOVE:
            // One axis or all, read from which parts of the target are set.
            if (endValue.y == 0.f) started = &tweens.localMoveX(endValue.x, actionTime);
            else if (endValue.x == 0.f) started = &tweens.localMoveY(endValue.y, actionTime);
            else started = &tweens.localMove(endValue, actionTime);
            break;
        // These two start no tween, and the return keeps the null pointer from being dereferenced
        // below.
        case game::ActionType::NONE:
        case game::ActionType::SCALE:
            return;
    }
    started->setEase(ease).setDelay(actionDelay).setLoops(loop, loopType);
    tween = started->handle();
}

void ReflectObjectController::describe(engine::TypeBuilder<ReflectObjectController>& t) {
    using R = ReflectObjectController;
    t.field("actionType", &R::actionType)
        .field("endValue", &R::endValue)
        .field("actionTime", &R::actionTime)
        .field("actionDelay", &R::actionDelay)
        .field("loop", &R::loop)
        .field("loopType", &R::loopType)
        .field("ease", &R::ease)
        .field("color", &R::color)
        .field("tilePixed", &R::tilePixed)
        .field("width", &R::width)
        .field("height", &R::height)
        .field("sprite", &R::sprite)
        .field("reflectObjectID", &R::reflectObjectID)
        .field("nodesTerrain2D", &R::nodesTerrain2D)
        .field("actionOnchild", &R::actionOnchild)
        .field("childrens", &R::childrens);
    t.op("StopAction", &R::StopAction);
}

}  // namespace game
