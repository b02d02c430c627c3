/*
 * Handlers registered as named ops, each opening one popup with fixed text. The two confirm
 * dialogs and the rating dialog each get a new ListenerDialogConfirm, which turns the answer into
 * another toast, while the alert takes a callback that does nothing.
 */
#include "game/ui/TestLib_ToastandDialog.h"

#include <memory>

#include "game/ui/DialogConfirm.h"
#include "game/ui/DialogRate.h"
#include "game/ui/Toast.h"

namespace game {
namespace {
// Answers with a toast naming the answer.
class ListenerDialogConfirm : public DialogConfirmListener {
public:
    // Each answer shows its own method's name, so the screen tells which callback ran.
    void OnNo() override { Toast::show("OnNo", 2.f); }
    void onOk() override { Toast::show("onOk", 2.f); }
};
}  // namespace

void TestLib_ToastandDialog::onShowToast() { Toast::show("onShowToast", 2.f); }

void TestLib_ToastandDialog::onShowAleart() {
    // The callback is static, so it needs no instance of this component when the alert is
    // answered.
    DialogConfirm::showAlert("Title", "onShowAleart", "", &TestLib_ToastandDialog::onDialogAleartYes);
}

void TestLib_ToastandDialog::onShowDialogConfirm() {
    DialogConfirm::show("Title", "onShowDialogConfirm", false, std::make_shared<ListenerDialogConfirm>());
}

void TestLib_ToastandDialog::onShowDialogConfirmBig() {
    DialogConfirm::showBig("Title", "onShowDialogConfirmBig", true, std::make_shared<ListenerDialogConfirm>());
}

void TestLib_ToastandDialog::onShowDialogRate() { DialogRate::ShowDialogRating(std::make_shared<ListenerDialogConfirm>()); }

void TestLib_ToastandDialog::describe(engine::TypeBuilder<TestLib_ToastandDialog>& t) {
    using T = TestLib_ToastandDialog;
    t.op("onShowToast", &T::onShowToast)
        .op("onShowAleart", &T::onShowAleart)
        .op("onShowDialogConfirm", &T::onShowDialogConfirm)
        .op("onShowDialogConfirmBig", &T::onShowDialogConfirmBig)
        .op("onShowDialogRate", &T::onShowDialogRate);
}

}  // namespace game
