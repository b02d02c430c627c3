/*
 * Runs a level from loading to its result. Play starts the current map's level, LoadLevel clears
 * the old objects and places the new ones, and update then watches the shots left, totalEnemy and
 * playerDie. Once the enemies are gone and the bodies have settled, or a time limit has passed,
 * winRoutine stores the result by map type, and Next moves on. LoadDone gates the per-frame check:
 * it is raised after placing and dropped before a win is started. Menu objects are looked up at
 * each use and may be missing.
 */
#include "game/level/LevelManager.h"
#include "game/level/SlowMotionKill.h"

#include <algorithm>
#include <fstream>

#include "engine/assets/Instantiator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateDef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/LocalLeaderboard.h"
#include "game/characters/Charactor.h"
#include "game/characters/CharactorMoving.h"
#include "game/characters/SkillManager.h"
#include "game/core/Const.h"
#include "game/core/EventManager.h"
#include "game/core/StoredKeys.h"
#include "game/level/LevelDataJson.h"
#include "game/level/LevelPlacer.h"
#include "game/level/LevelSource.h"
#include "game/level/LevelWriter.h"
#include "game/level/MatarialControl.h"
#include "game/level/ReflectObjectController.h"
#include "game/localization/LanguageIdNames.h"
#include "game/menus/MainMenu.h"
#include "game/menus/BulletPanelNumber.h"
#include "game/menus/GunSelect.h"
#include "game/menus/MapManager.h"
#include "game/menus/PageManager.h"
#include "game/menus/SetupBulletPanel.h"
#include "game/results/DialogFinish.h"
#include "game/results/DialogMissionComplete.h"
#include "game/results/DialogSkyComplete.h"
#include "game/results/KillCounts.h"
#include "game/results/ResetPanelManager.h"
#include "game/results/ResultBookkeeping.h"
#include "game/ui/DialogConfirm.h"
#include "game/ui/Toast.h"

namespace game {
namespace {

constexpr float kActivationDelay = 0.3f;
constexpr int MISSION = static_cast<int>(EnumState::MapType::MISSION);
constexpr int CALSUAL = static_cast<int>(EnumState::MapType::CALSUAL);
constexpr int HOSTAGE = static_cast<int>(EnumState::MapType::HOSTAGE);

}  // namespace

int LevelManager::starsFor(int movesLeft, int bestThreshold) {
    // The threshold is the level's shots minus NumberOfBest. With 5 and 2 it is 3: 3 shots left
    // give 3 stars, 2 give 2 and 0 give 1. With a threshold of 0 a win on the last shot still
    // earns 3, as this test comes first.
    if (movesLeft >= bestThreshold) return 3;
    return movesLeft >= 1 ? 2 : 1;
}

// --- Lifecycle -------------------------------------------------------------------------

void LevelManager::onCreate() {
    // Has to be built before LoadLevel, Add or AddBG looks a name up in it.
    catalog_.rebuild(runtime(), listObject);
    if (!gameObject().getComponent<SlowMotionKill>()) gameObject().addComponent<SlowMotionKill>();
}

void LevelManager::onDestroy() {
    // The flag is static: a level left through a scene load (the back key goes through the
    // loading scene) would otherwise still count as in play in the next menu, where the
    // menu's figure would then shoot at every tap.
    isActive = false;
}

void LevelManager::onEnable() {
    EventManager::StartListening("PlayerKilled", MyEvent::Listener::bind(*this, &LevelManager::PlayerKilled));
    EventManager::StartListening("EnemyKilled", MyEvent::Listener::bind(*this, &LevelManager::EnemyKilled));
    EventManager::StartListening("Shot", MyEvent::Listener::bind(*this, &LevelManager::Shot));
}

// Mirrors onEnable pair by pair; an event added there needs its line here too, or its listener
// stays registered after disabling.
void LevelManager::onDisable() {
    EventManager::StopListening("PlayerKilled", MyEvent::Listener::bind(*this, &LevelManager::PlayerKilled));
    EventManager::StopListening("EnemyKilled", MyEvent::Listener::bind(*this, &LevelManager::EnemyKilled));
    EventManager::StopListening("Shot", MyEvent::Listener::bind(*this, &LevelManager::Shot));
}

// --- Helpers ---------------------------------------------------------------------------

MapManager* LevelManager::mapManager() const {
    MainMenu* menu = MainMenu::instane();
    return menu ? menu->mapManager.get() : nullptr;
}

int LevelManager::currentMode() const {
    MapManager* maps = mapManager();
    // -1 stands for three cases alike: no menu, no map manager, or no map chosen in it.
    return maps && maps->thisMap ? static_cast<int>(maps->thisMap->type) : -1;
}

void LevelManager::setShown(engine::ObjectHandle object, bool shown) const {
    if (engine::GameObject* o = runtime().get(object)) o->setActive(shown);
}

bool LevelManager::isShown(engine::ObjectHandle object) const {
    engine::GameObject* o = runtime().get(object);
    // An object that cannot be found counts as hidden.
    return o && o->activeSelf();
}

bool LevelManager::hasBulletInFlight() const { return runtime().findWithTag("bullet") != nullptr; }

void LevelManager::resetKillCounters() {
    Killed_By_HeadShot = Killed_By_ColiderKill = Killed_By_Bomb = Killed_By_BULLET = 0;
}

// --- Play and placing ------------------------------------------------------------------

void LevelManager::Play() {
    MapManager* maps = mapManager();
    if (!maps || !maps->thisMap) return;
    // Comes before the mode is looked at, so bullets and dialogs of the last run go even when a
    // mission turns out to have no levels.
    ResetUI();
    switch (currentMode()) {
        case MISSION:
            MissonLevels = maps->thisMap->levels;
            if (MissonLevels.empty()) return;
            levelname = MissonLevels.front();
            ShowPage();
            // In a mission LoadLevel does not take the shots from the level file, so the pooled
            // number has to be set here first.
            ResetMisson();
            LoadLevel();
            break;
        case CALSUAL:
            if (maps->isFristOfMap(levelname)) ShowPage();
            LoadLevel();
            break;
        case HOSTAGE:
            LoadLevel();
            break;
        default:
            break;
    }
}

void LevelManager::ShowPage() {
    MapManager* maps = mapManager();
    engine::GameObject* canvas = runtime().get(UICanvas);
    // The page is optional: without a template or a canvas the level simply starts with no title.
    // Without a translation of the map's name the page keeps the text it came with.
    if (!maps || !maps->thisMap || !canvas || !maps->thisMap->page.valid()) return;
    engine::GameObject* page = engine::Instantiator::instantiate(runtime(), *maps->thisMap->page.def, canvas);
    if (auto* title = page ? page->getComponent<PageManager>() : nullptr)
        if (auto name = LanguageManager::getText(maps->thisMap->name)) title->setText(*name);
}

void LevelManager::ResetUI() {
    resetKillCounters();
    // Needed along with the cleared flags: a winRoutine still waiting from the last attempt would
    // find isWin false again and score the new one.
    stopAllRoutines();
    isWin = playerDie = LoadDone = timeOutMovingRunning = false;
    if (engine::GameObject* panel = runtime().get(ResetPanelManager))
        if (auto* retry = panel->getComponent<game::ResetPanelManager>()) retry->Hide();
    for (engine::GameObject* bullet : runtime().findAllWithTag("bullet")) runtime().destroy(*bullet);
    setShown(dialogFinish, false);
    setShown(btnBack, true);
    setShown(btnGunSelect, true);
    setShown(btnReset, true);
}

void LevelManager::ClearImmediate() {
    // Handles are gathered first and looked up again one by one, because destroying an object can
    // take others in the list with it.
    std::vector<engine::ObjectHandle> placed;
    for (ReflectObjectController* c : runtime().findObjectsOfType<ReflectObjectController>(true))
        placed.push_back(c->gameObject().handle());
    // The old objects must be gone before LoadLevel counts the "Evil" tags, or enemies of the last
    // level would be added to totalEnemy.
    for (engine::ObjectHandle h : placed)
        if (engine::GameObject* o = runtime().get(h)) runtime().destroyNow(*o);
    if (engine::GameObject* group = runtime().get(GroupOfObject)) {
        std::vector<engine::ObjectHandle> rest = group->childHandles();
        for (engine::ObjectHandle h : rest) runtime().destroy(h);
    }
}

void LevelManager::ResetMisson() {
    resetKillCounters();
    resetGunSelect();
    isActive = false;
    // Outside a mission the reset ends here, with the counters, the gun choice and input put back.
    if (currentMode() != MISSION || MissonLevels.empty()) return;
    timeOutMovingRunning = false;
    levelname = MissonLevels.front();
    // Zeroed because the loop below adds up: levels with 3, 2 and 4 shots give 9. A level that
    // fails to load adds nothing.
    NumberOfMoves = 0;
    NumberOfBest = 0;
    // The mission's shots are the sum over its levels, shared by all of them.
    for (const std::string& name : MissonLevels)
        if (auto level = LevelSource::load(name)) NumberOfMoves += level->NumberOfMoves;
    if (auto* panel = gameObject().getComponent<SetupBulletPanel>()) panel->setupBulletPanel(NumberOfMoves, 0);
}

void LevelManager::resetGunSelect() {
    if (engine::GameObject* button = runtime().get(btnGunSelect))
        if (auto* choice = button->getComponent<GunSelect>()) choice->ResetGunSelect(nullptr, std::nullopt, std::nullopt);
}

void LevelManager::LoadLevel() {
    delay = 0.f;
    // Stays false through the early returns below, so update does nothing until a level has been
    // placed.
    LoadDone = false;
    ResetUI();
    ClearImmediate();

    const bool inMenu = MainMenu::instane() != nullptr;
    const int mode = currentMode();
    std::optional<LevelData> level;
    if (inMenu && mode == MISSION) {
        level = LevelSource::load(levelname);  // the pooled allowance of the mission stays
        if (!level) return;
    } else {
        // Fetched apart from parsing so that a missing level can be told from a malformed one: the
        // first brings up the end dialog in the menu, the second just returns.
        std::optional<std::string> text = LevelSource::text(levelname);
        if (!text) {
            if (inMenu) ShowDialogEndLevel();  // how the end of the available levels shows
            return;
        }
        level = LevelDataJson::read(*text, "Levels/" + levelname + ".json");
        if (!level) return;
        // From here on the name stored in the file counts, for the result records, the next level
        // and saving, even if it differs from the one asked for.
        levelname = level->LevelName;
        NumberOfMoves = level->NumberOfMoves;
        NumberOfBest = level->NumberOfBest;
        if (auto* panel = gameObject().getComponent<SetupBulletPanel>()) panel->setupBulletPanel(NumberOfMoves, NumberOfBest);
    }

    const MatarialControl* materials = gameObject().getComponent<MatarialControl>();
    LevelPlacer placer(runtime(), catalog_, materials);
    if (engine::GameObject* group = runtime().get(GroupOfObject)) placer.placeObjects(level->ListObjectData, *group);
    if (engine::GameObject* group = runtime().get(GroupOfBG)) placer.placeBackground(level->ListBGData, *group, delay);

    // Counted after placing and lowered by EnemyKilled; reaching 0 is what lets update look for a
    // win.
    totalEnemy = static_cast<int>(runtime().findAllWithTag("Evil").size());
    LoadDone = true;
    // Hidden and then shown rather than left on, because SkyCounter zeroes its count when it is
    // enabled.
    setShown(skyCounter, false);
    if (levelname == "sky") setShown(skyCounter, true);
    // In a mission NumberOfBest is 0, so the threshold equals the shots left when this level was
    // loaded.
    best = NumberOfMoves - NumberOfBest;
    // Must come after ResetUI, which stops all routines and would end this one too, leaving
    // isActive false.
    startRoutine(activation());
    if (auto* skills = gameObject().getComponent<SkillManager>()) skills->Reset();
    if (MainMenu* menu = MainMenu::instane())
        if (Charactor* figures = menu->charactorManager.get()) figures->SpawmPlayer();
}

engine::Routine LevelManager::activation() {
    isActive = false;
    co_await engine::WaitSeconds{kActivationDelay};
    // A map's title page holds input for longer and lets it go itself.
    isActive = runtime().findObjectsOfType<PageManager>().empty();
}

// --- The per-frame check ---------------------------------------------------------------

void LevelManager::update() {
    if (!LoadDone) return;
    if (levelname == "sky") {
        // skyDialog_ keeps this from opening a new dialog on each frame while the first one
        // exists.
        if (NumberOfMoves == 0 && !hasBulletInFlight() && !runtime().get(skyDialog_)) ShowDialogSkyComplete();
        // The sky level ends by its shots alone, so neither the retry panel nor the win check
        // below applies to it.
        return;
    }
    bool retryShowing = false;
    if (engine::GameObject* panel = runtime().get(ResetPanelManager))
        if (auto* retry = panel->getComponent<game::ResetPanelManager>()) retryShowing = retry->isShowing();
    // Waits for the last bullet, which may still kill the remaining enemies. retryShowing stops
    // the request from being repeated on each frame while the panel is up.
    if (NumberOfMoves == 0 && totalEnemy > 0 && !retryShowing && !hasBulletInFlight()) ShowDialogReset(3.f);
    if (totalEnemy != 0 || playerDie) return;

    // The timer runs beside the check below, and whichever is done first starts winRoutine. If the
    // other starts it as well, that second run stops at the isWin test.
    if (!timeOutMovingRunning) startRoutine(settleTimeOut());
    for (CharactorMoving* m : CharactorMoving::tracked(runtime()))
        if (m->IsMoving()) return;  // bodies still settling
    // Without this, update would start another winRoutine on every following frame.
    LoadDone = false;
    startRoutine(winRoutine());
}

engine::Routine LevelManager::settleTimeOut() {
    engine::Log::line("timeOutMoving");
    timeOutMovingRunning = true;
    co_await engine::WaitSeconds{static_cast<float>(Const::TIMEOUT_FINISH_MOVING)};
    // Ends the per-frame check as update does, so it does not run on while winRoutine waits.
    LoadDone = false;
    timeOutMovingRunning = false;
    startRoutine(winRoutine());
}

// --- Deaths and shots ------------------------------------------------------------------

void LevelManager::EnemyKilled(engine::GameObject*, const EventParam& param, const EventParam&) {
    const std::string cause = param.value_or("");
    if (cause == "HEADSHOT") ++Killed_By_HeadShot;
    else if (cause == "COLLIDER") ++Killed_By_ColiderKill;
    else if (cause == "BOMB") ++Killed_By_Bomb;
    else if (cause == "BULLET") ++Killed_By_BULLET;
    // Lowered for any cause, even one that matches no counter, since update waits on this number.
    --totalEnemy;
    // Slow motion is for the kill that empties a running level. The sky level goes on until its
    // shots run out, so it is left out.
    if (totalEnemy == 0 && LoadDone && !playerDie && levelname != "sky")
        if (auto* slow = gameObject().getComponent<SlowMotionKill>()) slow->lastKill();
}

void LevelManager::PlayerKilled(engine::GameObject*, const EventParam&, const EventParam&) {
    // Set before the dialog is asked for; it blocks the win check in update and also stops a
    // winRoutine that is already waiting.
    playerDie = true;
    ShowDialogReset(0.f);
}

void LevelManager::Shot(engine::GameObject*, const EventParam&, const EventParam&) {}

void LevelManager::ShowDialogReset(float delaySeconds) {
    // No retry is offered after a win, while the result is showing, or once Back has set levelname
    // to "-1".
    if (isWin || isShown(dialogFinish) || levelname == "-1") return;
    if (engine::GameObject* panel = runtime().get(ResetPanelManager))
        if (auto* retry = panel->getComponent<game::ResetPanelManager>()) retry->Show(delaySeconds);
    // Uses the delay given to the panel, so the buttons stay for 3 seconds when the shots ran out
    // and go without that wait when the player died.
    startRoutine(hideButtonsAfter(delaySeconds));
}

engine::Routine LevelManager::hideButtonsAfter(float seconds) {
    co_await engine::WaitSeconds{seconds};
    setShown(btnBack, false);
    setShown(btnGunSelect, false);
    setShown(btnReset, false);
}

void LevelManager::ShowDialogFinish() {
    setShown(dialogFinish, true);
    setShown(btnBack, false);
    setShown(btnGunSelect, false);
    setShown(btnReset, false);
    // The result and the retry panel exclude each other: this hides the panel, and ShowDialogReset
    // returns while the result is shown.
    if (engine::GameObject* panel = runtime().get(ResetPanelManager))
        if (auto* retry = panel->getComponent<game::ResetPanelManager>()) retry->Hide();
}

// --- The win ---------------------------------------------------------------------------

engine::Routine LevelManager::winRoutine() {
    co_await engine::WaitSeconds{1.f};
    // Tested after the wait, because within that second the player may have died or another
    // winRoutine may have got here first.
    if (isWin || playerDie || isShown(dialogFinish)) co_return;
    isWin = true;
    MapManager* maps = mapManager();
    const int stars = starsFor(NumberOfMoves, best);
    engine::LocalLeaderboard& boards = engine::LocalLeaderboard::instance();

    switch (currentMode()) {
        case MISSION: {
            ShowDialogFinish();
            ResultBookkeeping group;
            if (DialogFinish* finish = finishDialog())
                finish->showMissionResult(DialogFinish::missionStage(levelname, MissonLevels), killCounts());
            auto record = StoredKeys::levelRecord(levelname, 0);
            // 0 means not won yet, so each level adds to the mission total once and a replay
            // changes nothing.
            if (record.get() == 0) {
                auto at = std::find(MissonLevels.begin(), MissonLevels.end(), levelname);
                auto unlocked = StoredKeys::unlockMisson();
                // Index 3 is the fourth level of the list. Winning it unlocks the next map only if
                // this map is the latest one unlocked: with id 2 and a stored 2 the new value is
                // 3, while a stored 5 stays.
                if (at - MissonLevels.begin() == 3 && maps && maps->thisMap && unlocked.get() == maps->thisMap->id) {
                    int next = maps->thisMap->id + 1;
                    unlocked.set(next);
                    if (auto nextMap = maps->FindMapByID(next)) {
                        unlockToast_ = std::string(languageIdName(nextMap->name)) + " Unlocked";
                        Toast::show(unlockToast_, 4.f);
                    }
                }
                record.set(1);
                int won = StoredKeys::starMisson().add(1);
                Const::NeedUpdateMisson = true;
                // Registered before commit(). The board and the count are copied into the lambda,
                // as both must still be there when it runs.
                group.afterCommit([&boards, board = boardMisson, won] { boards.reportScore(board, won); });
            }
            group.commit();
            break;
        }
        case CALSUAL: {
            std::string next = maps ? maps->NextLevel(levelname, true) : std::string("-1");
            ResultBookkeeping group;
            // Stored for every casual win, whether or not the stars beat the old record.
            StoredKeys::currentLevel().set(next);
            ShowDialogFinish();
            if (DialogFinish* finish = finishDialog()) finish->showCasualResult(levelname, stars, killCounts());
            auto record = StoredKeys::levelRecord(levelname, -1);
            int old = record.get();
            std::optional<int> total;
            // An old value of -1 means no record and 0 means open but without stars. A win gives
            // at least 1 star, so a first win always gets in here.
            if (stars > old) {
                if (next != "-1") {
                    auto nextRecord = StoredKeys::levelRecord(next, -1);
                    // Written only when there is no record, so stars already earned on the next
                    // level are kept.
                    if (!nextRecord.exists()) nextRecord.set(0);  // unlocks it
                }
                // Keeps the -1 out of the sum: a first win with 2 stars adds 2, not 3, and going
                // from 2 stars to 3 adds 1.
                int counted = old == -1 ? 0 : old;
                record.set(stars);
                total = StoredKeys::starCalsual().add(stars - counted);
                Const::NeedUpdateCalsual = true;
            }
            // `total` is empty unless the record improved, so an equal or worse result reports no
            // score.
            if (total) group.afterCommit([&boards, board = boardCalsual, t = *total] { boards.reportScore(board, t); });
            group.commit();
            break;
        }
        case HOSTAGE: {
            ShowDialogFinish();
            ResultBookkeeping group;
            // The default is 0 here, not -1 as in the casual case, so stars - old needs no
            // correction.
            auto record = StoredKeys::levelRecord(levelname, 0);
            int old = record.get();
            if (stars > old) {
                record.set(stars);
                StoredKeys::starHostage().add(stars - old);
                Const::NeedUpdateHostage = true;
            }
            if (DialogFinish* finish = finishDialog()) finish->showHostageResult(stars, killCounts());
            group.commit();
            break;
        }
        default:
            break;
    }
    lastStars_ = stars;
}

// --- Moving on -------------------------------------------------------------------------

void LevelManager::Next() {
    resetKillCounters();
    MapManager* maps = mapManager();
    const int mode = currentMode();
    if (mode == HOSTAGE) {
        if (MainMenu* menu = MainMenu::instane()) menu->HostageMode();
        return;
    }
    if (!maps) return;
    // Tested before levelname moves on: it stays on the mission's last level, and
    // NextFormMissonCompelete later steps on from there.
    if (mode == MISSION && maps->isEndOfMap(levelname)) {
        ShowDialogMissionComplete();
        return;
    }
    levelname = maps->NextLevel(levelname, false);
    if (levelname == "-1") {
        ShowDialogEndLevel();
        return;
    }
    if (mode == MISSION) {
        if (maps->isFristOfMap(levelname)) {
            resetGunSelect();
            ShowPage();
            // Has to be set before ResetMisson, which takes the first name and the sum of shots
            // from this list.
            MissonLevels = maps->thisMap->levels;
            ResetMisson();
        }
        LoadLevel();  // shots left carry over within the mission
    } else if (mode == CALSUAL) {
        resetGunSelect();
        isActive = false;
        if (maps->isFristOfMap(levelname)) ShowPage();
        LoadLevel();
    }
}

void LevelManager::NextFormMissonCompelete() {
    MapManager* maps = mapManager();
    if (!maps) return;
    const int mode = currentMode();
    // Steps on without the end-of-mission test in Next, which would stop at the same level and
    // show the mission dialog again.
    levelname = maps->NextLevel(levelname, false);
    if (levelname == "-1") {
        ShowDialogEndLevel();
        return;
    }
    if (mode == MISSION) {
        if (maps->isFristOfMap(levelname)) {
            ShowPage();
            MissonLevels = maps->thisMap->levels;
            ResetMisson();
        }
        LoadLevel();
    } else if (mode == CALSUAL) {
        if (maps->isFristOfMap(levelname)) ShowPage();
        LoadLevel();
    }
}

engine::GameObject* LevelManager::showUnderCanvas(const engine::TemplateRef& dialog) {
    // Found by name, not through the UICanvas handle that ShowPage uses. Callers must expect null
    // when the canvas or the template is missing.
    engine::GameObject* canvas = runtime().find("UICanvas");
    if (!canvas || !dialog.valid()) return nullptr;
    return engine::Instantiator::instantiate(runtime(), *dialog.def, canvas);
}

DialogFinish* LevelManager::finishDialog() const {
    engine::GameObject* finish = runtime().get(dialogFinish);
    return finish ? finish->getComponent<DialogFinish>() : nullptr;
}

KillCounts LevelManager::killCounts() const {
    KillCounts k;
    k.headshot = Killed_By_HeadShot;
    k.collider = Killed_By_ColiderKill;
    k.bomb = Killed_By_Bomb;
    k.bullet = Killed_By_BULLET;
    return k;
}

void LevelManager::ShowDialogMissionComplete() {
    if (engine::GameObject* dialog = showUnderCanvas(DialogMissionComplete))
        if (auto* complete = dialog->getComponent<game::DialogMissionComplete>())
            complete->setup(static_cast<int>(MissonLevels.size()));
    setShown(dialogFinish, false);
    setShown(btnBack, false);
    setShown(btnGunSelect, false);
    setShown(btnReset, false);
}

void LevelManager::ShowDialogSkyComplete() {
    if (engine::GameObject* dialog = showUnderCanvas(DialogSkyComplete)) {
        // Remembered so that update can tell the dialog is already up.
        skyDialog_ = dialog->handle();
        // Collider kills are not passed on, which matches the three causes SkyCounter counts
        // during play.
        if (auto* sky = dialog->getComponent<game::DialogSkyComplete>())
            sky->setTotalKillStatic(Killed_By_HeadShot, Killed_By_Bomb, Killed_By_BULLET);
    }
    setShown(dialogFinish, false);
    setShown(btnBack, false);
    setShown(btnGunSelect, false);
    setShown(btnReset, false);
}

void LevelManager::ShowDialogEndLevel() {
    // Comes first, so the level is emptied and its buttons are hidden before the dialog goes up.
    Back();
    showUnderCanvas(DialogEndLevel);
    if (MainMenu* menu = MainMenu::instane()) menu->showConffetiEffect();
}

void LevelManager::Back() {
    resetKillCounters();
    EventManager::TriggerEvent("UpdateStarUI", &gameObject());
    LoadDone = timeOutMovingRunning = false;
    resetGunSelect();
    isActive = false;
    if (MapManager* maps = mapManager(); maps && !maps->listCalsual.empty()) maps->thisMap = maps->listCalsual.front();
    levelname = "-1";
    ResetUI();
    ClearImmediate();
    if (auto* panel = gameObject().getComponent<SetupBulletPanel>()) {
        panel->HidePanel();
        if (auto* number = panel->bulletPanelNumber.get()) number->Hide();
    }
    // Has to follow ResetUI, which shows the back, gun and reset buttons; hidden any earlier they
    // would be on screen again.
    setShown(btnBack, false);
    setShown(btnGunSelect, false);
    if (engine::GameObject* panel = runtime().get(ResetPanelManager))
        if (auto* retry = panel->getComponent<game::ResetPanelManager>()) retry->Hide();
    setShown(btnReset, false);
    setShown(skyCounter, false);
    stopAllRoutines();
}

namespace {
// The skip question's answer; the level manager may be gone by the time it comes.
class SkipListener : public DialogConfirmListener {
public:
    explicit SkipListener(LevelManager& levels) : levels_(&levels) {}
    void onOk() override {
        if (LevelManager* l = levels_.get()) l->skipConfirmed();
    }
    void OnNo() override {}

private:
    engine::Ref<LevelManager> levels_;
};
}  // namespace

void LevelManager::Skip() {
    if (currentMode() != CALSUAL) return;
    const std::string price = std::to_string(Const::MONEY_SKIP);
    // Too little money ends in an alert, and the skip question is never asked.
    if (StoredKeys::money().get() < Const::MONEY_SKIP) {
        DialogConfirm::showAlert("", "You need " + price + " cash to Skip this Level", std::nullopt, nullptr);
        return;
    }
    DialogConfirm::show("", "Skip with " + price + " cash?", false, std::make_shared<SkipListener>(*this));
}

void LevelManager::skipConfirmed() {
    ResultBookkeeping group;
    int money = StoredKeys::money().get();  // read again: it may have changed meanwhile
    // Nothing has been written at this point, so leaving without commit() drops no change.
    if (money < Const::MONEY_SKIP) return;
    StoredKeys::money().set(money - Const::MONEY_SKIP);
    auto record = StoredKeys::levelRecord(levelname, -1);
    // Only a missing record, read as -1, becomes 0; stars earned earlier are kept.
    if (record.get() < 0) record.set(0);  // a skipped level stays playable from the list
    group.commit();
    EventManager::TriggerEvent("UpdateMoneyUI", &gameObject());
    // Changes levelname, so the skipped level's record has to be written before this.
    Next();
}

// --- Level writing ---------------------------------------------------------------------

std::string LevelManager::JsonPath() const {
    // The folder levels are read from, so a level read from --levels-dir is saved there.
    const std::string& folder = LevelSource::levelsFolder();
    return (folder.empty() ? engine::Resources::contentRoot() + "/Levels" : folder) + "/" + levelname + ".json";
}

std::string LevelManager::GetLevelData() const {
    // The records are rebuilt from the objects now in the two groups, with the current shot
    // numbers; a group that cannot be found gives an empty list.
    LevelData level;
    level.LevelName = levelname;
    level.NumberOfMoves = NumberOfMoves;
    level.NumberOfBest = NumberOfBest;
    const MatarialControl* materials = gameObject().getComponent<MatarialControl>();
    if (engine::GameObject* group = runtime().get(GroupOfObject))
        level.ListObjectData = LevelWriter::objectRecords(*group, materials);
    if (engine::GameObject* group = runtime().get(GroupOfBG)) level.ListBGData = LevelWriter::backgroundRecords(*group);
    return LevelDataJson::write(level);
}

void LevelManager::SaveLevel() const { writeLevelFile(GetLevelData()); }

// The file is still named after this manager's levelname, not after level.LevelName.
void LevelManager::SaveLevel(const LevelData& level) const { writeLevelFile(LevelDataJson::write(level)); }

void LevelManager::writeLevelFile(const std::string& text) const {
    // levelname becomes part of the path, so it is checked before the file is opened, which would
    // already empty an existing one.
    if (!engine::Resources::isSafeName(levelname)) {
        engine::Log::line("refused level name \"" + levelname + "\"");
        return;
    }
    std::ofstream out(JsonPath(), std::ios::binary | std::ios::trunc);
    out << text;
    // A failed open is reported here too, since writing to a stream that did not open leaves it in
    // a failed state.
    if (!out) engine::Log::line("cannot write " + JsonPath());
}

void LevelManager::Add(const std::string& name) {
    const engine::TemplateRef* templ = catalog_.find(name);
    engine::GameObject* group = runtime().get(GroupOfObject);
    if (!templ || !group) return;
    engine::Instantiator::Placement at;
    // Takes the depth of the template's first node, so the new piece keeps its layer while x and y
    // start at 0.
    float z = templ->def->nodes.empty() ? 0.f : templ->def->nodes.front().position.z;
    at.position = engine::Vec3{0, 0, z};
    engine::Instantiator::instantiate(runtime(), *templ->def, group, at);
}

void LevelManager::AddBG(const std::string& name) {
    const engine::TemplateRef* templ = catalog_.find(name);
    engine::GameObject* group = runtime().get(GroupOfBG);
    if (!templ || !group) return;
    engine::Instantiator::Placement at;
    // A background piece starts at x 8, not at the origin as in Add, and its depth is 0 whatever
    // the template says.
    at.position = engine::Vec3{8, 0, 0};
    engine::Instantiator::instantiate(runtime(), *templ->def, group, at);
}

void LevelManager::describe(engine::TypeBuilder<LevelManager>& t) {
    using L = LevelManager;
    t.field("levelname", &L::levelname)
        .field("NumberOfMoves", &L::NumberOfMoves)
        .field("NumberOfBest", &L::NumberOfBest)
        .field("listObject", &L::listObject)
        .field("GroupOfObject", &L::GroupOfObject)
        .field("GroupOfBG", &L::GroupOfBG)
        .field("ResetPanelManager", &L::ResetPanelManager)
        .field("skyCounter", &L::skyCounter)
        .field("DialogSkyComplete", &L::DialogSkyComplete)
        .field("DialogMissionComplete", &L::DialogMissionComplete)
        .field("DialogEndLevel", &L::DialogEndLevel)
        .field("dialogFinish", &L::dialogFinish)
        .field("btnReset", &L::btnReset)
        .field("btnBack", &L::btnBack)
        .field("btnGunSelect", &L::btnGunSelect)
        .field("UICanvas", &L::UICanvas)
        .field("boardCalsual", &L::boardCalsual)
        .field("boardMisson", &L::boardMisson);
    t.op("Play", &L::Play)
        .op("LoadLevel", &L::LoadLevel)
        .op("ResetMisson", &L::ResetMisson)
        .op("Next", &L::Next)
        .op("NextFormMissonCompelete", &L::NextFormMissonCompelete)
        .op("Back", &L::Back)
        .op("Skip", &L::Skip)
        .op("ClearImmediate", &L::ClearImmediate);
}

}  // namespace game
