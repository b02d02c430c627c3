#pragma once
#include <vector>

#include "engine/assets/AssetName.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"

namespace game {

// A UI picture chosen at random from a list when it appears.
class RandomSprite : public engine::Component {
public:
    std::vector<engine::SpriteRef> sprites;

    void onCreate() override;

    static void describe(engine::TypeBuilder<RandomSprite>& t);
};

}  // namespace game
