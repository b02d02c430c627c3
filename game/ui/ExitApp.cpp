/*
 * Asks before quitting and requests the exit only on a yes.
 */
#include "game/ui/ExitApp.h"

#include <memory>

#include "engine/platform/AppExit.h"
#include "game/characters/Sevice.h"
#include "game/ui/CommonLib_ToastandDialog.h"
#include "game/ui/DialogConfirm.h"

namespace game {

void ExitApp::ListenerDialogConfirm::onOk() { engine::AppExit::request(); }

void ExitApp::Show() {
    // The close button is hidden.
    DialogConfirm::show("Exit Game", "Do you want to exit game ?", false, std::make_shared<ListenerDialogConfirm>());
}

bool ExitApp::onBackKey() {
    // Tested before the rating flag, so a confirm dialog still gets its press when both are open.
    if (CommonLib_ToastandDialog::isShowingDialogConfirm) return false;  // the dialog's own press
    if (Sevice::isDialogRateShow) return true;                           // nothing while rating
    Show();
    return true;
}

}  // namespace game
