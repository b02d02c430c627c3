#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/localization/LanguageIdNames.h"
#include "game/localization/LanguageManager.h"

namespace engine {
class UiText;
}

namespace game {

// A label that shows a localized text by id; an id without a text keeps the scene's.
class LText : public engine::Component {
public:
    LanguageManager::LanguageID languageID = LanguageManager::LanguageID::PLAY;

    void onStart() override;

    static void describe(engine::TypeBuilder<LText>& t) { t.field("languageID", &LText::languageID); }
};

}  // namespace game
