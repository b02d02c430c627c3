#include "game/economy/ButtonContinus.h"

#include "engine/ui/UiText.h"
#include "game/core/StoredKeys.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MapManager.h"

namespace game {
namespace {
// The first level a player meets: the first of the first casual map, or "1" as the key was
// first written when no catalogue is there. Our level names carry their map's group name,
// so a literal "1" would read "Start Game" for ever.
std::string firstLevel() {
    MainMenu* menu = MainMenu::instane();
    MapManager* maps = menu ? menu->mapManager.get() : nullptr;
    if (maps && !maps->listCalsual.empty() && !maps->listCalsual.front().levels.empty())
        return maps->listCalsual.front().levels.front();
    return "1";
}
}  // namespace

void ButtonContinus::onStart() {
    if (StoredKeys::levelRecord(firstLevel(), 0).get() != 0) return;
    if (engine::UiText* label = text.get()) label->setText("Start Game");
}

void ButtonContinus::describe(engine::TypeBuilder<ButtonContinus>& t) { t.field("text", &ButtonContinus::text); }

}  // namespace game
