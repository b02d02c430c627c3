#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Collision.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class FixedJoint2D;
}

namespace game {

// A sticky trigger: the first body that stays in it is joined to it by the fixed joint on
// the same object, for good. Later bodies are not joined.
class AutoFixedJoin : public engine::Component {
public:
    engine::Ref<engine::FixedJoint2D> hj2d;
    bool isConnected = false;

    void onTriggerStay(const engine::Collision& collision) override;

    static void describe(engine::TypeBuilder<AutoFixedJoin>& t);
};

}  // namespace game
