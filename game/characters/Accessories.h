#pragma once
#include <vector>

#include "engine/assets/AssetName.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"

namespace game {

// A worn look that varies: two times in three a random picture of the list replaces the
// template's own when the figure appears.
class Accessories : public engine::Component {
public:
    std::vector<engine::SpriteRef> accessories;

    void onCreate() override;

    static void describe(engine::TypeBuilder<Accessories>& t);
};

}  // namespace game
