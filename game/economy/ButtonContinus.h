#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiText;
}

namespace game {

// The main play button's label: "Start Game" until the level named 1 has a star; after
// that the template's own caption.
class ButtonContinus : public engine::Component {
public:
    engine::Ref<engine::UiText> text;

    void onStart() override;

    static void describe(engine::TypeBuilder<ButtonContinus>& t);
};

}  // namespace game
