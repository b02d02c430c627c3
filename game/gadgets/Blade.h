#pragma once
#include "engine/assets/AssetName.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Collision.h"
#include "engine/core/Component.h"

namespace game {

// A blade that kills the living figures it touches, as a knock would ("COLLIDER"), and
// shows blood from then on. A dead figure sliding onto it changes nothing.
class Blade : public engine::Component {
public:
    engine::SpriteRef bladeBlood;  // the blade with blood

    void onContactBegin(const engine::Collision& collision) override;

    static void describe(engine::TypeBuilder<Blade>& t);

private:
    void showBlood();
};

}  // namespace game
