/*
 * Wires a click on the button of its own object to a load of kFirstScene; the listener goes
 * through a Ref, checked at each click.
 */
#include "game/menus/ReloadScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiButton.h"

namespace game {

void ReloadScene::onCreate() {
    if (auto* button = gameObject().getComponent<engine::UiButton>()) {
        engine::Ref<ReloadScene> self(this);
        button->addClickListener([self] {
            if (ReloadScene* s = self.get()) s->OnClicked();
        });
    }
}

void ReloadScene::OnClicked() { runtime().loadScene(kFirstScene); }

}  // namespace game
