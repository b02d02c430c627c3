#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Collision.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class HingeJoint2D;
}

namespace game {

// A sticky pivot: the first body that enters its trigger is joined to it by the hinge
// joint on the same object, and turns about it from then on. Later bodies are not joined.
class AutoHingeJoin : public engine::Component {
public:
    engine::Ref<engine::HingeJoint2D> hj2d;
    bool isConnected = false;

    void onTriggerBegin(const engine::Collision& collision) override;

    static void describe(engine::TypeBuilder<AutoHingeJoin>& t);
};

}  // namespace game
