/*
 * Covers the menu while the page is enabled and uncovers it on disable or on Close(), which also
 * destroys the page.
 */
#include "game/economy/DialogFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace game {

void DialogFactory::onEnable() { cover_.cover(); }

void DialogFactory::onDisable() { cover_.uncover(); }

void DialogFactory::Close() {
    cover_.uncover();
    runtime().destroy(gameObject());
}

void DialogFactory::describe(engine::TypeBuilder<DialogFactory>& t) { t.op("Close", &DialogFactory::Close); }

}  // namespace game
