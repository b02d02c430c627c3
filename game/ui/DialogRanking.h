#pragma once
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Routine.h"
#include "engine/ui/BackKeyListener.h"

namespace game {

// The ranking panel: animates in like a confirm dialog and closes on its button or the
// back key. What it lists comes from the template (buttons to the boards); its own
// top-player, achievement and score operations do nothing.
class DialogRanking : public engine::BackKeyListener {
public:
    static constexpr const char* kTemplate = "Ovenbird/DialogRanking";
    static constexpr float kEffectSeconds = 0.3f;

    bool canDestroy = true;

    static void ShowDialog();
    void CloseClick();
    void showTopPlayer() {}
    void showAchievement() {}
    static void reportScore(const std::string& /*id*/, long long /*score*/) {}
    static void unlockAchievements(const std::string& /*id*/) {}

    // Each time it shows (a kept panel shown again fades in again).
    void onEnable() override;
    bool onBackKey() override;

    static void describe(engine::TypeBuilder<DialogRanking>& t);

private:
    engine::Routine deactivateLater();
    bool closing_ = false;
};

}  // namespace game
