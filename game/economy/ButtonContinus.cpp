#include "game/economy/ButtonContinus.h"

#include "engine/ui/UiText.h"
#include "game/core/StoredKeys.h"

namespace game {

void ButtonContinus::onStart() {
    if (StoredKeys::levelRecord("1", 0).get() != 0) return;
    if (engine::UiText* label = text.get()) label->setText("Start Game");
}

void ButtonContinus::describe(engine::TypeBuilder<ButtonContinus>& t) { t.field("text", &ButtonContinus::text); }

}  // namespace game
