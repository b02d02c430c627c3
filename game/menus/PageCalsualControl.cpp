/*
 * Keeps the position within the casual maps and the icon shown for it. A step goes through
 * moveTo(), which updates the label, stores the index and raises "UpdateStarUI"; an active
 * PageMapManager answers by rebuilding its grid, and the casual one then calls setIcon(). The new
 * position reaches that page through the stored key, not through an argument.
 */
#include "game/menus/PageCalsualControl.h"

#include <string>

#include "engine/assets/Instantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiText.h"
#include "game/core/Const.h"
#include "game/core/EventManager.h"
#include "game/core/StoredKeys.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MapIconTint.h"
#include "game/menus/MapManager.h"

namespace game {

int PageCalsualControl::mapCount() const {
    MainMenu* menu = MainMenu::instane();
    MapManager* maps = menu ? menu->mapManager.get() : nullptr;
    return maps ? static_cast<int>(maps->listCalsual.size()) : 0;
}

void PageCalsualControl::onStart() {
    index_ = StoredKeys::calsualIndex().get();
    showIndex();
}

void PageCalsualControl::showIndex() {
    if (engine::UiText* t = txtIndex.get()) t->setText(std::to_string(index_ + 1) + "/" + std::to_string(mapCount()));
}

void PageCalsualControl::moveTo(int index) {
    index_ = index;
    showIndex();
    // Must come before the event, because the rebuild reads this key to choose the map.
    StoredKeys::calsualIndex().set(index_);
    EventManager::TriggerEvent("UpdateStarUI", &gameObject());
}

void PageCalsualControl::Previus() {
    if (index_ > 0) moveTo(index_ - 1);
}

// With 5 maps the last step goes from index 3 to 4; without a catalogue the count is 0 and nothing
// moves.
void PageCalsualControl::Next() {
    if (index_ < mapCount() - 1) moveTo(index_ + 1);
}

void PageCalsualControl::setIcon(const engine::TemplateRef& iconPrelab) {
    for (engine::ObjectHandle old : {icon_, lock_})
        if (engine::GameObject* o = runtime().get(old)) runtime().destroy(*o);
    icon_ = lock_ = {};
    engine::GameObject* panel = runtime().get(IconPanel);
    if (!panel || !iconPrelab.valid()) return;
    engine::GameObject* shown = engine::Instantiator::instantiate(runtime(), *iconPrelab.def, panel);
    if (!shown) return;
    icon_ = shown->handle();
    // This count is made by PageMapManager::LoadCalsual(), so setIcon() has to run after it.
    const bool unlocked = Const::numberLV_Calsual_unlock_inMap != 0;
    MapIconTint::apply(*shown, unlocked);
    if (unlocked || !lockPrelab.valid()) return;
    // The lock hangs on the panel, not under the icon, so it needs its own handle to be removed at
    // the next change.
    if (engine::GameObject* lock = engine::Instantiator::instantiate(runtime(), *lockPrelab.def, panel))
        lock_ = lock->handle();
}

void PageCalsualControl::describe(engine::TypeBuilder<PageCalsualControl>& t) {
    t.field("txtIndex", &PageCalsualControl::txtIndex)
        .field("IconPanel", &PageCalsualControl::IconPanel)
        .field("lockPrelab", &PageCalsualControl::lockPrelab);
    t.op("Previus", &PageCalsualControl::Previus).op("Next", &PageCalsualControl::Next);
}

}  // namespace game
