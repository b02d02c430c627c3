#pragma once
#include <vector>

#include "engine/assets/AssetName.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"

namespace game {

// A body part with a random look, chosen when it appears (on its sprite renderer and its
// UI image, whichever exist), that comes loose on the first thing it touches: a contact
// that begins makes its rigid body dynamic.
class BodyChanger : public engine::Component {
public:
    std::vector<engine::SpriteRef> sprite;

    void onCreate() override;
    void onContactBegin(const engine::Collision& collision) override;

    static void describe(engine::TypeBuilder<BodyChanger>& t);
};

}  // namespace game
