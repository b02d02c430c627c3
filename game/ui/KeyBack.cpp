#include "game/ui/KeyBack.h"

#include "engine/core/Runtime.h"
#include "game/core/StoredKeys.h"
#include "game/ui/CommonLib_ToastandDialog.h"

namespace game {

bool KeyBack::onBackKey() {
    // A confirm dialog owns the back key while it shows.
    if (CommonLib_ToastandDialog::isShowingDialogConfirm) return false;
    ButtonBack();
    return true;
}

void KeyBack::ButtonBack() {
    StoredKeys::sceneNext().set("MainMenu");
    runtime().loadScene("LoadingScreen");
}

}  // namespace game
