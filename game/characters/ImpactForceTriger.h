#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Enemy;

// On a body part: hands every contact that begins on the part to its figure, which dies
// when the knock is hard enough (Enemy::ImpactForce).
class ImpactForceTriger : public engine::Component {
public:
    engine::Ref<Enemy> enemy;  // the figure; when the template leaves it unset, the parent's

    void onCreate() override;
    void onContactBegin(const engine::Collision& collision) override;

    static void describe(engine::TypeBuilder<ImpactForceTriger>& t);
};

}  // namespace game
