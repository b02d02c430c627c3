#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiText;
}

namespace game {

// The shot panel's number view, used instead of icons when a level has many shots.
class BulletPanelNumber : public engine::Component {
public:
    engine::Ref<engine::UiText> number;

    void setText(int num);  // decimal
    void Show();            // activates its object
    void Hide();

    static void describe(engine::TypeBuilder<BulletPanelNumber>& t);
};

}  // namespace game
