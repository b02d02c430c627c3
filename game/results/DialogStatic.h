#pragma once
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiText;
}

namespace game {

// The statistics dialog of the main menu: the lifetime counters the result dialogs store,
// read once when it opens, and buttons to the leaderboards.
class DialogStatic : public engine::Component {
public:
    engine::Ref<engine::UiText> TotalKill;
    engine::Ref<engine::UiText> TotalHeadshot;
    engine::Ref<engine::UiText> TotalAccident;
    engine::Ref<engine::UiText> TotalBomb;
    engine::Ref<engine::UiText> TotalBullet;
    engine::Ref<engine::UiText> totalHostage;
    engine::Ref<engine::UiText> totalHostage_Men;
    engine::Ref<engine::UiText> totalHostage_Women;
    engine::Ref<engine::UiText> TotalMoney;
    engine::Ref<engine::UiText> TotalGrenade;
    engine::Ref<engine::UiText> TotalRocket;
    engine::Ref<engine::UiText> starCalsual;
    engine::Ref<engine::UiText> starMisson;
    engine::Ref<engine::UiText> skyScore;
    engine::Ref<engine::UiText> txtHostageNumber;

    // Leaderboards (configuration).
    std::string boardCalsual;
    std::string boardMisson;
    std::string boardSky;
    std::string boardHostage;

    void showRankCalsual();
    void showRankMisson();
    void showRankSkyDefend();
    void showRankHostage();
    void showRankAll();
    void Close();

    void onCreate() override;

    static void describe(engine::TypeBuilder<DialogStatic>& t);
};

}  // namespace game
