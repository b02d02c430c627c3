#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "game/economy/MenuCover.h"

namespace game {

// The factory page: built from its template at every opening and destroyed when closed,
// so its machines and slots rebuild their state from the store each time.
class DialogFactory : public engine::Component {
public:
    void Close();

    void onEnable() override;
    void onDisable() override;

    static void describe(engine::TypeBuilder<DialogFactory>& t);

private:
    MenuCover cover_;
};

}  // namespace game
