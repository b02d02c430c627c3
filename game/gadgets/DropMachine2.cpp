/*
 * Firing turns off three linked parts: the joint that carries the load, the drawn line and the
 * LinRender component. Each is looked up separately, so a missing one does not keep the others
 * from being switched off.
 */
#include "game/gadgets/DropMachine2.h"

#include "engine/physics/DistanceJoint2D.h"
#include "engine/render/LineRenderer.h"
#include "game/gadgets/LinRender.h"

namespace game {

void DropMachine2::fire() {
    playSound("drop");
    if (auto* rope = distanceJoint.get()) rope->setEnabled(false);
    if (auto* line = lineRenderer.get()) line->setEnabled(false);
    if (auto* follower = linRenderer.get()) follower->setEnabled(false);
}

void DropMachine2::describe(engine::TypeBuilder<DropMachine2>& t) {
    describeSwitch(t);
    t.field("lineRenderer", &DropMachine2::lineRenderer)
        .field("linRenderer", &DropMachine2::linRenderer)
        .field("distanceJoint", &DropMachine2::distanceJoint);
}

}  // namespace game
