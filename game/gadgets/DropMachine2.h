#pragma once
#include "engine/core/Ref.h"
#include "game/gadgets/MachineSwitch.h"

namespace engine {
class DistanceJoint2D;
class LineRenderer;
}  // namespace engine

namespace game {

class LinRender;

// A switch that drops a load hanging on a drawn rope: the rope's distance joint lets go
// ("drop") and its line disappears.
class DropMachine2 : public MachineSwitch {
public:
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<LinRender> linRenderer;
    engine::Ref<engine::DistanceJoint2D> distanceJoint;

    static void describe(engine::TypeBuilder<DropMachine2>& t);

protected:
    void fire() override;
};

}  // namespace game
