#pragma once

namespace game {

// Process-wide state of the dialogs.
struct CommonLib_ToastandDialog {
    // A confirm dialog has appeared and has not been destroyed yet. One flag, not a
    // count: destroying either of two open dialogs clears it.
    static inline bool isShowingDialogConfirm = false;
};

}  // namespace game
