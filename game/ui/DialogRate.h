#pragma once
#include <memory>
#include <string>

#include "engine/assets/AssetName.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/BackKeyListener.h"
#include "game/ui/DialogConfirmListener.h"

namespace engine {
class UiImage;
class UiInputField;
class UiText;
}  // namespace engine

namespace game {

// The rating dialog: one to five stars. Four or five send the player to this app's store
// page and the dialog is never offered again; fewer turn it into a feedback form that
// thanks the player. The listener hears OnNo() when it closes, whichever way.
//
// The back key does nothing while it is open: the press is taken so that nothing under
// the dialog (the quit question, a dialog below) answers it either.
class DialogRate : public engine::BackKeyListener {
public:
    static constexpr const char* kTemplate = "Ovenbird/DialogRate";
    static constexpr const char* kRateCaption = "Rate us :)";
    static constexpr const char* kFeedbackCaption = "Send Feedback";
    static constexpr const char* kSendCaption = "Send to Developer";
    static constexpr float kCloseSeconds = 0.5f;

    bool canDestroy = true;
    std::string ios_AppID;  // kept for the template; the store links hold the one in use
    std::string anim_Show = "ShowPopup_Zoom";
    std::string anim_Hide = "HidePopup_AlphaHide";
    engine::Ref<engine::UiImage> star1, star2, star3, star4, star5;
    engine::SpriteRef star_Unselect;
    engine::SpriteRef star_Selected;
    engine::ObjectHandle panelRate{};
    engine::ObjectHandle panelFeedback{};
    engine::ObjectHandle btnClose2{};
    engine::Ref<engine::UiText> tvwRate;
    engine::Ref<engine::UiInputField> editText;
    int starNumber = 5;
    std::shared_ptr<DialogConfirmListener> readyListener;

    // Opens the dialog with `rl` as its listener, unless the player has rated already.
    static void ShowDialogRating(std::shared_ptr<DialogConfirmListener> rl);
    // Opens it whatever "Rated" says (the settings dialog); null without "UICanvas".
    static DialogRate* open(std::shared_ptr<DialogConfirmListener> rl);

    void setListener(std::shared_ptr<DialogConfirmListener> rl) { readyListener = std::move(rl); }
    // A star was pressed: `number` is its place, 1 to 5.
    void onRatePress(int number);
    void RateIt();
    void NoRateIt();
    void addTextToFeedback(const std::string& str);

    void onStart() override;
    void onDestroy() override;
    bool onBackKey() override { return true; }

    static void describe(engine::TypeBuilder<DialogRate>& t);

private:
    void sendFeedback();
    void close();
    void playClip(const std::string& name);
    void leave();
    engine::Routine closeKept();

    bool showing_ = false;  // between the first frame and a closing path
    bool closing_ = false;  // one close per showing: a second press changes nothing
};

}  // namespace game
