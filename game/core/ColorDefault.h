#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace game {

// The colour an image of a level icon takes when the icon is shown unlocked.
class ColorDefault : public engine::Component {
public:
    engine::Color color{1.f, 1.f, 1.f, 1.f};

    static void describe(engine::TypeBuilder<ColorDefault>& t) { t.field("color", &ColorDefault::color); }
};

}  // namespace game
