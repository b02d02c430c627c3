#pragma once

namespace game {

// Told how the player answered a confirm dialog; callers implement it in a small nested
// class (conventionally ListenerDialogConfirm). Called before the dialog fades out.
class DialogConfirmListener {
public:
    virtual ~DialogConfirmListener() = default;
    virtual void OnNo() = 0;
    virtual void onOk() = 0;
};

}  // namespace game
