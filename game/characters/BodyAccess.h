#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class BodyControler;
class Enemy;

// On a head (and on what is worn on it): lets whatever hits it find its figure. Both
// references are set in the template.
class BodyAccess : public engine::Component {
public:
    engine::Ref<Enemy> enemy;
    engine::Ref<BodyControler> bodyControler;

    static void describe(engine::TypeBuilder<BodyAccess>& t);
};

}  // namespace game
