#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/AssetName.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/BackKeyListener.h"
#include "game/ui/DialogConfirmListener.h"

namespace engine {
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

// Runs one confirm or alert dialog: shows its texts, animates in, may pause the game,
// reports the answer to its callbacks and listener, animates out and goes away. The
// back key answers no.
class DialogConfirmControl : public engine::BackKeyListener {
public:
    bool PauseOnStart = false;
    engine::Ref<engine::UiText> title;
    engine::Ref<engine::UiText> mess;
    engine::Ref<engine::UiText> btn1Text;
    engine::Ref<engine::UiImage> btn1img;
    engine::Ref<engine::UiText> btn2Text;
    engine::Ref<engine::UiButton> close;
    bool destroyOnDimiss = true;
    std::function<void()> callbackYes;
    std::function<void()> callbackNo;
    std::shared_ptr<DialogConfirmListener> readyListener;

    void setTitle(const std::optional<std::string>& str);
    void setText(const std::optional<std::string>& str);
    // A null caption or picture leaves the template's own.
    void setBtn1Name(const std::optional<std::string>& str);
    void setBtn2Name(const std::optional<std::string>& str);
    void setBtn1Image(const std::optional<engine::SpriteRef>& img);
    void setVisiableButtonClose(bool isShow);
    void setAction(std::function<void()> yes, std::function<void()> no);
    void setListener(std::shared_ptr<DialogConfirmListener> rl) { readyListener = std::move(rl); }

    // Shows the dialog (again, for a kept one).
    void Show();
    void onConfirmPostYes();
    void onConfirmPostNo();
    void ShowEffect();
    void HideEffect();
    engine::Routine runDelayTimeScale(float timeDelay, float time);

    void onStart() override;
    void onDisable() override;
    void onDestroy() override;
    bool onBackKey() override;

    static constexpr float kEffectSeconds = 0.3f;
    static constexpr float kPauseDelay = 0.2f;
    static void describe(engine::TypeBuilder<DialogConfirmControl>& t);

private:
    void answer(bool yes);
    engine::Routine keptDialogResumes();

    bool answered_ = false;
    engine::RoutineId pendingPause_{};
};

}  // namespace game
