/*
 * Registers the two references under the names by which a template sets them; there is no run-time
 * logic.
 */
#include "game/characters/BodyAccess.h"

#include "game/characters/BodyControler.h"
#include "game/characters/Enemy.h"

namespace game {

void BodyAccess::describe(engine::TypeBuilder<BodyAccess>& t) {
    t.field("enemy", &BodyAccess::enemy).field("bodyControler", &BodyAccess::bodyControler);
}

}  // namespace game
