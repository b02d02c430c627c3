#pragma once
#include <optional>
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// Runs one toast: shows its text with the appear clip, waits its time (game time), then
// plays the disappear clip and removes itself a second later.
class ToastControl : public engine::Component {
public:
    bool isClosed = false;
    std::optional<std::string> textStr;
    float time = 0.f;
    std::string anim_Show = "ShowPopup_Zoom";
    std::string anim_Hide = "HidePopup_AlphaHide";

    void setText(std::optional<std::string> str) { textStr = std::move(str); }
    void setTime(float t) { time = t; }
    // Closes now, before the time runs out.
    void onClose();

    void onStart() override;

    static constexpr float kRemoveDelay = 1.f;
    static void describe(engine::TypeBuilder<ToastControl>& t);

private:
    engine::Routine run();
    void hide();
    bool hiding_ = false;
};

}  // namespace game
