/*
 * Switches the static LevelManager::isActive off at start and on again from a routine, so the wait
 * spans frames without blocking them.
 */
#include "game/menus/PageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiText.h"
#include "game/level/LevelManager.h"

namespace game {

void PageManager::setText(const std::string& str) {
    if (engine::UiText* t = text.get()) t->setText(str);
}

void PageManager::onStart() {
    LevelManager::isActive = false;
    startRoutine(showThenLeave());
}

engine::Routine PageManager::showThenLeave() {
    co_await engine::WaitSeconds{kShowSeconds};
    // Comes before destroy(), which takes away the object this routine belongs to.
    LevelManager::isActive = true;
    runtime().destroy(gameObject());
}

void PageManager::describe(engine::TypeBuilder<PageManager>& t) {
    t.field("text", &PageManager::text);
    t.op("setText", &PageManager::setText);
}

}  // namespace game
