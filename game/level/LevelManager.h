#pragma once
#include <string>
#include <vector>

#include "engine/assets/TemplateRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/core/MyEvent.h"
#include "game/level/LevelData.h"
#include "game/level/TemplateCatalog.h"

namespace game {

class DialogFinish;
class MapManager;
struct KillCounts;
struct Map;

// Runs one level at a time in the main scene: reads the level file, places its objects,
// counts shots and kills, decides win and loss, awards stars and progress, and moves on to
// the next level, back to the menu or to the end of the levels. Mode by mode (casual,
// mission, hostage; "sky" is the Sky Defend level).
class LevelManager : public engine::Component {
public:
    std::vector<std::string> MissonLevels;
    std::string levelname = "1";  // "-1": no level (in the menu); "sky": the Sky Defend level
    int NumberOfMoves = 3;        // shots left
    int NumberOfBest = 1;
    int best = 0;                 // shots-left threshold for three stars, taken at placement
    int totalEnemy = 0;
    std::vector<engine::TemplateRef> listObject;  // every template a level file may name
    engine::ObjectHandle GroupOfObject{};
    engine::ObjectHandle GroupOfBG{};
    engine::ObjectHandle ResetPanelManager{};  // the object carrying the retry panel
    engine::TemplateRef DialogSkyComplete;
    engine::TemplateRef DialogMissionComplete;
    engine::TemplateRef DialogEndLevel;
    engine::ObjectHandle dialogFinish{};
    engine::ObjectHandle btnReset{};
    engine::ObjectHandle btnBack{};
    engine::ObjectHandle btnGunSelect{};
    // The Sky Defend score on the level screen: shown afresh (from 0) with every placement
    // of the "sky" level, hidden otherwise.
    engine::ObjectHandle skyCounter{};
    engine::ObjectHandle UICanvas{};
    bool isWin = false;
    bool playerDie = false;
    // False while a level is being placed and for 0.3 s after: weapon, figures and
    // explosives ignore input and contacts meanwhile.
    static inline bool isActive = false;
    bool LoadDone = false;
    bool timeOutMovingRunning = false;
    int Killed_By_HeadShot = 0;
    int Killed_By_ColiderKill = 0;
    int Killed_By_Bomb = 0;
    int Killed_By_BULLET = 0;
    float delay = 0.f;

    // Leaderboards the win bookkeeping reports to (configuration).
    std::string boardCalsual;
    std::string boardMisson;

    const std::vector<engine::TemplateRef>& ListObject() const { return listObject; }

    void Play();
    void LoadLevel();
    void ResetMisson();
    void Next();
    void NextFormMissonCompelete();
    void Back();
    void Skip();
    void ClearImmediate();
    // The yes of the skip question: pays and moves on (money is read again first).
    void skipConfirmed();

    // Event handlers.
    void EnemyKilled(engine::GameObject* obj, const EventParam& param, const EventParam& param2);
    void PlayerKilled(engine::GameObject* obj, const EventParam& param, const EventParam& param2);
    void Shot(engine::GameObject* obj, const EventParam& param, const EventParam& param2);

    // Level-writing tools for development.
    std::string JsonPath() const;
    void SaveLevel() const;
    // Writes the given records as the current level's file (the editor's save).
    void SaveLevel(const LevelData& level) const;
    std::string GetLevelData() const;
    void Add(const std::string& name);
    void AddBG(const std::string& name);

    // What the last win earned, for the result dialog.
    int lastStars() const { return lastStars_; }
    const std::string& unlockMessage() const { return unlockToast_; }

    // Stars for shots left: 3 when at least `best` are left, 2 with at least one, else 1.
    static int starsFor(int movesLeft, int best);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

    static void describe(engine::TypeBuilder<LevelManager>& t);

private:
    void ResetUI();
    void ShowPage();
    void writeLevelFile(const std::string& text) const;
    void ShowDialogReset(float delaySeconds);
    void ShowDialogFinish();
    void ShowDialogMissionComplete();
    void ShowDialogSkyComplete();
    void ShowDialogEndLevel();
    void resetKillCounters();
    void resetGunSelect();
    void setShown(engine::ObjectHandle object, bool shown) const;
    bool isShown(engine::ObjectHandle object) const;
    bool hasBulletInFlight() const;
    MapManager* mapManager() const;
    int currentMode() const;

    engine::GameObject* showUnderCanvas(const engine::TemplateRef& dialog);
    DialogFinish* finishDialog() const;
    KillCounts killCounts() const;

    engine::Routine activation();
    engine::Routine settleTimeOut();
    engine::Routine winRoutine();
    engine::Routine hideButtonsAfter(float seconds);

    TemplateCatalog catalog_;
    engine::ObjectHandle skyDialog_{};  // the Sky Defend result dialog, while it exists
    std::string unlockToast_;           // the mission-unlock message of the last win
    int lastStars_ = 0;                 // stars of the last win
};

}  // namespace game
