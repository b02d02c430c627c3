#pragma once
#include "engine/assets/AssetName.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"

namespace game {

// A tile of the hostage page; a level won with three stars turns black but stays playable.
class HostageItem : public engine::Component {
public:
    engine::SpriteRef black;

    // The tile's own image shows `black`.
    void changeToBlack();

    static void describe(engine::TypeBuilder<HostageItem>& t);
};

}  // namespace game
