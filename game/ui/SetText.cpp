/*
 * Writes AndroidText to the object's UiText at creation, if it has one.
 */
#include "game/ui/SetText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiText.h"

namespace game {

void SetText::onCreate() {
    if (auto* text = gameObject().getComponent<engine::UiText>()) text->setText(AndroidText);
}

}  // namespace game
