#pragma once
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "game/results/SlideIn.h"

namespace engine {
class UiButton;
class UiText;
}  // namespace engine

namespace game {

// The end of a Sky Defend run: this run's score, the best score (with a badge when it was
// beaten) and the money earned. Created under "UICanvas" by the level manager, which calls
// setTotalKillStatic with the run's kills; collision kills do not count here.
class DialogSkyComplete : public engine::Component {
public:
    engine::Ref<engine::UiText> current;
    engine::Ref<engine::UiText> best;
    engine::ObjectHandle newBest{};
    engine::Ref<engine::UiButton> buttonNext;
    engine::Ref<engine::UiButton> buttonReset;
    engine::Ref<engine::UiButton> buttonRank;
    engine::Ref<engine::UiText> txtMoney;
    engine::Ease ea = engine::Ease::OutExpo;
    std::string boardSky;  // Sky Defend leaderboard (configuration)

    // Stores the run at once: lifetime kills, total kills, the best score and the money.
    void setTotalKillStatic(int headshotNumber, int bombNumber, int bulletNumber);
    void rank();
    void reset();
    void next();

    // Money per kill of a run, paid on the lifetime totals after the run's kills are added.
    static constexpr int kPerHeadshotTotal = 1;
    static constexpr int kPerBombTotal = 5;
    static constexpr int kPerBulletTotal = 1;
    static constexpr float kSlideSeconds = 1.f;
    static constexpr float kSlideBelow = 100.f;  // canvas units
    static constexpr float kMoneyTextSeconds = 1.5f;

    void onCreate() override;
    void onEnable() override;

    static void describe(engine::TypeBuilder<DialogSkyComplete>& t);

private:
    SlideIn next_, reset_, rank_;
};

}  // namespace game
