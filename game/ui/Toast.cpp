/*
 * Records the text, opens the toast template under the canvas and hands text and time to its
 * ToastControl.
 */
#include "game/ui/Toast.h"

#include "engine/core/GameObject.h"
#include "game/ui/DialogConfirm.h"
#include "game/ui/ShownMessages.h"
#include "game/ui/ToastControl.h"

namespace game {

void Toast::show(const std::optional<std::string>& str, float time) {
    // Recorded first, so the text is kept even when no toast can be opened; a missing text counts
    // as empty.
    ShownMessages::toast(str.value_or(""));
    engine::GameObject* toast = DialogConfirm::openUnderCanvas("Ovenbird/Toast");
    if (!toast) return;
    if (auto* control = toast->getComponent<ToastControl>()) {
        control->setText(str);
        control->setTime(time);
    }
}

}  // namespace game
