#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/ui/BackKeyListener.h"
#include "game/ui/DialogConfirmListener.h"

namespace game {

// The back key on the main menu: asks whether to quit. Quiet while the rating dialog is
// open (the press is swallowed) or while a confirm dialog shows (that dialog answers it).
class ExitApp : public engine::BackKeyListener {
public:
    // Answers the quit question: yes closes the app, no leaves everything as it was.
    class ListenerDialogConfirm : public DialogConfirmListener {
    public:
        void OnNo() override {}
        void onOk() override;
    };

    // Asks at once, whatever else is open (a menu button's call).
    void Show();
    bool onBackKey() override;

    static void describe(engine::TypeBuilder<ExitApp>& t) { t.op("Show", &ExitApp::Show); }
};

}  // namespace game
