/*
 * Hooks the button at creation; the listener captures nothing, so it does not depend on this
 * component staying alive.
 */
#include "game/ui/OpenLeaderboard.h"

#include "engine/core/GameObject.h"
#include "engine/platform/LocalLeaderboard.h"
#include "engine/ui/UiButton.h"

namespace game {

void OpenLeaderboard::onCreate() {
    if (auto* button = gameObject().getComponent<engine::UiButton>())
        button->addClickListener([] { engine::LocalLeaderboard::instance().showAllBoards(); });
}

}  // namespace game
