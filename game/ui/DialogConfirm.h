#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/AssetName.h"
#include "game/ui/DialogConfirmListener.h"

namespace engine {
class GameObject;
}

namespace game {

class DialogConfirmControl;

// The one way the game asks a yes/no question or shows an alert: each call instantiates
// a dialog template under the scene object "UICanvas" and configures it; the dialog comes
// alive on its next frame. Without "UICanvas" or the template nothing is shown.
class DialogConfirm {
public:
    using Action = std::function<void()>;
    using Listener = std::shared_ptr<DialogConfirmListener>;
    using Text = std::optional<std::string>;

    static void show(const Text& title, const Text& text, bool isShowClose, Listener listen);
    static void show(const Text& title, const Text& text, const Text& btn1Name, const Text& btn2Name,
                     bool isShowClose, Listener listen);
    static void showDialogConfirm(const Text& title, const Text& text, bool isShowClose, Action yes);
    static void showBig(const Text& title, const Text& text, bool isShowClose, Listener listen);
    static void showAlert(const Text& title, const Text& text, const Text& btnText, Action yes);
    static void showAlertCoin();
    static void showUnlock(const Text& title, const Text& text, const Text& textBtn,
                           const std::optional<engine::SpriteRef>& img, Action yes);
    static void showRewand();
    static void showRewandTime();

    // Instantiates a template under "UICanvas": null (logged) when either is missing.
    static engine::GameObject* openUnderCanvas(const std::string& templatePath);

private:
    static DialogConfirmControl* open(const std::string& templatePath);
};

}  // namespace game
