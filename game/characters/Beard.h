#pragma once
#include <vector>

#include "engine/assets/AssetName.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace game {

// A random beard: picture and colour drawn independently when the figure appears, shown
// by its sprite renderer or its UI image, whichever it has.
class Beard : public engine::Component {
public:
    std::vector<engine::SpriteRef> sprite;
    std::vector<engine::Color> color;

    void onCreate() override;

    static void describe(engine::TypeBuilder<Beard>& t);
};

}  // namespace game
