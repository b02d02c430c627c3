#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"

namespace game {

// The dialog shown when no level is left to play. The level manager has already gone
// back to the menu and thrown confetti when it opens it; closing does both once more.
// The dialog's own close control (its template's) takes it away.
class DialogEndLevel : public engine::Component {
public:
    void OnClose();

    static void describe(engine::TypeBuilder<DialogEndLevel>& t);
};

}  // namespace game
