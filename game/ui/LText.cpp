/*
 * On start, looks up the text for languageID and writes it to the UiText on the same object.
 */
#include "game/ui/LText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiText.h"

namespace game {

void LText::onStart() {
    auto* text = gameObject().getComponent<engine::UiText>();
    if (!text) return;
    if (std::optional<std::string> localized = LanguageManager::getText(languageID)) text->setText(*localized);
}

}  // namespace game
