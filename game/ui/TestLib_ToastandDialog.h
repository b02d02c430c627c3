#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"

namespace game {

// A test screen's buttons: opens every kind of dialog and toast.
class TestLib_ToastandDialog : public engine::Component {
public:
    void onShowToast();
    void onShowAleart();
    static void onDialogAleartYes() {}
    void onShowDialogConfirm();
    void onShowDialogConfirmBig();
    void onShowDialogRate();

    static void describe(engine::TypeBuilder<TestLib_ToastandDialog>& t);
};

}  // namespace game
