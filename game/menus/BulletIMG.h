#pragma once
#include "engine/assets/AssetName.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"

namespace game {

// One shot icon of the shot panel; the icons of the shots that still earn the best result
// turn gold.
class BulletIMG : public engine::Component {
public:
    engine::SpriteRef gold;

    // Its own image shows the gold sprite.
    void changeGold();

    static void describe(engine::TypeBuilder<BulletIMG>& t);
};

}  // namespace game
