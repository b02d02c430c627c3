/*
 * Shows a shot count as text and switches its whole object on or off.
 */
#include "game/menus/BulletPanelNumber.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UiText.h"

namespace game {

void BulletPanelNumber::setText(int num) {
    // With no text behind the reference the count is dropped, not kept for later.
    if (engine::UiText* text = number.get()) text->setText(std::to_string(num));
}

void BulletPanelNumber::Show() { gameObject().setActive(true); }

void BulletPanelNumber::Hide() { gameObject().setActive(false); }

void BulletPanelNumber::describe(engine::TypeBuilder<BulletPanelNumber>& t) {
    t.field("number", &BulletPanelNumber::number);
    t.op("Show", &BulletPanelNumber::Show).op("Hide", &BulletPanelNumber::Hide);
}

}  // namespace game
