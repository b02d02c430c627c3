/*
 * Opens a dialog by creating a new instance of a template under a named parent.
 */
#include "game/menus/DialogOpener.h"

#include "engine/assets/Instantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace game {

void DialogOpener::Open() {
    engine::GameObject* parent = runtime().find(parentName);
    // Each successful call adds another instance; if the parent isn't found, nothing is created.
    if (parent && dialog.valid()) engine::Instantiator::instantiate(runtime(), *dialog.def, parent);
}

void DialogOpener::describe(engine::TypeBuilder<DialogOpener>& t) {
    t.field("dialog", &DialogOpener::dialog).field("parentName", &DialogOpener::parentName);
    t.op("Open", &DialogOpener::Open);
}

}  // namespace game
