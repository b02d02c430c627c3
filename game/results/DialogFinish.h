#pragma once
#include <string>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec3.h"
#include "engine/tween/Ease.h"
#include "game/results/KillCounts.h"
#include "game/results/SlideIn.h"

namespace engine {
class StarAwardEffect;
class UiButton;
class UiText;
}  // namespace engine

namespace game {

class ResultBookkeeping;

// The won-level dialog of every mode, kept hidden in the scene and shown by the level
// manager. Its set-up calls do the result's bookkeeping at once (lifetime kills, money per
// kill, rescued hostages, the hostage leaderboard) and then bring in the buttons.
//
// Per mode the level manager makes these calls, in this order (or one show*Result):
//   casual   setStarNumber, then (not for levels "1", "2", "3") setTotalKillStatic, setHostageStatic2
//   mission  setTotalKillStatic, setStarMission, setHostageStatic2
//   hostage  setTotalKillStatic, setHostageStatic, setHostageStar
class DialogFinish : public engine::Component {
public:
    engine::Ref<engine::StarAwardEffect> star;
    engine::Ref<engine::UiText> Title;
    engine::ObjectHandle Medal{};       // its direct children named "Text" show the stage
    engine::ObjectHandle star3Bonus{};  // scene decoration, not driven here
    engine::ObjectHandle HeadShotBonusPanel{};
    engine::Ref<engine::UiButton> buttonNext;
    engine::Ref<engine::UiButton> buttonReset;
    engine::Ref<engine::UiButton> buttonExit;
    engine::Ref<engine::UiText> txtHeadShot;
    engine::Ref<engine::UiText> txtMoneyHeadShot;
    engine::ObjectHandle HostagePanel{};
    engine::Ref<engine::UiText> txtHostage;
    engine::ObjectHandle hostageStar{};  // carries the star row ("StarUIControl") of the level pages
    engine::ObjectHandle HostagePanel2{};
    engine::Ref<engine::UiText> txtHostage2;
    engine::Ease ea = engine::Ease::OutExpo;
    std::string boardHostage;  // leaderboard of rescued hostages (configuration)

    void setStarNumber(int num);
    void setStarMission(const std::string& stage);
    void setTotalKillStatic(int headshotNumber, int collierNumber, int bombNumber, int bulletNumber);
    void setHostageStatic();
    void setHostageStatic2();
    void setHostageStar(int starNum);

    // A whole result of one mode, its writes stored together.
    void showCasualResult(const std::string& levelname, int stars, const KillCounts& kills);
    void showMissionResult(const std::string& stage, const KillCounts& kills);
    void showHostageResult(int stars, const KillCounts& kills);

    // The first three casual levels pay no kill money and count no statistics.
    static bool paysKillMoney(const std::string& levelname);
    // "2/5" for the second of five levels (position 0 when the level is not in the list).
    static std::string missionStage(const std::string& levelname, const std::vector<std::string>& missonLevels);

    static constexpr float kSlideSeconds = 1.f;
    static constexpr float kSlideBelow = 100.f;       // canvas units
    static constexpr float kSecondButtonsWait = 0.5f;  // after buttonNext
    static constexpr float kMedalScale = 3.5f;
    static constexpr float kMedalSeconds = 0.4f;
    static constexpr float kKillTextSeconds = 2.f;
    static constexpr float kMoneyTextSeconds = 3.5f;
    static constexpr float kHostageTextSeconds = 2.f;

    void onCreate() override;
    void onEnable() override;

    static void describe(engine::TypeBuilder<DialogFinish>& t);

private:
    void bindPlaces();
    void startButtonStaging(float startDelay);
    engine::Routine buttonStaging(float startDelay);
    // The hostages alive now (objects tagged "hostage"); adds one to the counter of each
    // figure's kind. Runs inside the caller's group.
    int countRescuedHostages() const;
    // Adds to the lifetime total; the leaderboard and the bus hear of it once stored.
    void storeRescuedTotal(ResultBookkeeping& group, int rescued) const;
    void setShown(engine::ObjectHandle object, bool shown) const;
    void reveal(engine::UiText* text, const std::string& endText, float seconds) const;
    void clear(engine::UiText* text) const;

    SlideIn next_, reset_, exit_;
    engine::Vec3 medalScale_{1.f, 1.f, 1.f};
    bool medalScaleTaken_ = false;
    engine::RoutineId staging_{};
};

}  // namespace game
