#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Collision.h"
#include "engine/core/Component.h"

namespace game {

// A kill zone (a pit, an acid pool): a figure whose trunk ("Body", tagged "enemy") enters
// its trigger dies as by a knock ("COLLIDER") and the whole figure is removed a second
// later, dead already or not.
class DestroyZone : public engine::Component {
public:
    static constexpr float kRemoveDelay = 1.f;  // seconds

    void onTriggerBegin(const engine::Collision& collision) override;

    static void describe(engine::TypeBuilder<DestroyZone>&) {}
};

}  // namespace game
