#pragma once
#include <vector>

#include "engine/assets/AssetName.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"

namespace game {

// A figure's mouth: one of its pictures, chosen when the figure appears; another on death.
class Mouth : public engine::Component {
public:
    std::vector<engine::SpriteRef> sprite;
    engine::SpriteRef die;

    void Die();

    void onCreate() override;

    static void describe(engine::TypeBuilder<Mouth>& t);
};

}  // namespace game
