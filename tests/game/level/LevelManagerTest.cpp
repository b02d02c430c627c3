/*
 * Plays whole levels through a small scene and checks how they end and what is stored afterwards.
 * Each fixture test writes level files into a temporary folder, starts them through the menu or
 * the level manager, and steps the runtime at 60 frames a second while it raises kill events,
 * changes the shots left or removes bullets. Outcomes are read from the level manager, the stored
 * keys, the leaderboard, the retry panel and the dialogs found in the scene. Timing is part of
 * what is checked, so the number of frames between two steps matters. Storage, content folder, log
 * and leaderboard are reached through static calls and have to be set up anew for each test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/EngineComponentTypes.h"
#include "engine/platform/LocalLeaderboard.h"
#include "engine/store/Storage.h"
#include "engine/tween/TweenManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameComponentTypes.h"
#include "game/core/StoredKeys.h"
#include "game/level/LevelDataJson.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSource.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MapManager.h"
#include "game/results/DialogEndLevel.h"
#include "game/results/DialogSkyComplete.h"
#include "game/results/ResetPanelManager.h"
#include "game/localization/LanguageManager.h"
#include "game/ui/DialogConfirmControl.h"
#include "game/ui/ShownMessages.h"
#include "tests/support/TempDir.h"

#include "tests/support/MapMaker.h"

using namespace game;
using MapType = EnumState::MapType;

namespace {

using testsupport::makeMap;

// A main scene in miniature: bus, menu, catalogue, level manager with its groups and
// buttons, and the retry panel; level files and templates in a temporary content folder.
class LevelManagerTest : public ::testing::Test {
protected:
    // Files come first, then the objects, then the wiring. Templates have to be on disk before the
    // library loads them, and the references between menu, maps, level manager and panel are
    // filled in before endBuild.
    void SetUp() override {
        engine::Log::setEcho(false);
        // One test searches the log for a message, which a line left by an earlier test would
        // satisfy.
        engine::Log::clear();
        engine::EngineComponentTypes::registerAll(registry);
        GameComponentTypes::registerAll(registry);
        // The store lives in the temporary folder, so records and money start afresh in each test.
        ASSERT_TRUE(storage.open(dir.path() / "data" / "temp3.es3"));
        engine::Storage::setCurrent(&storage);
        engine::Resources::setContentRoot(dir.str());
        std::filesystem::create_directories(dir.path() / "templates");
        std::filesystem::create_directories(dir.path() / "Levels");
        LevelSource::setLevelsFolder("");
        templateFile("Enemy", R"({"name": "Enemy", "tag": "Evil", "components": [
            {"type": "ReflectObjectController", "reflectObjectID": "Enemy"}]})");
        templateFile("Hostage", R"({"name": "Hostage", "tag": "hostage", "components": [
            {"type": "ReflectObjectController", "reflectObjectID": "Hostage"}]})");
        templateFile("Box", R"({"name": "Box", "components": [
            {"type": "ReflectObjectController", "reflectObjectID": "Box"}, {"type": "CharactorMoving"}]})");
        engine::TweenManager::of(runtime);
        // The leaderboard is one instance for the process, and best scores from another test would
        // spoil the checks on it.
        engine::LocalLeaderboard::instance().reset();
        engine::LocalLeaderboard::instance().signIn();

        runtime.createObject("Events").addComponent<EventManager>();
        runtime.createObject("UICanvas");
        runtime.beginBuild();
        auto& menuObject = runtime.createObject("MainMenu");
        menu = &menuObject.addComponent<MainMenu>();
        maps = &menuObject.addComponent<MapManager>();
        // The casual maps hold the levels c_1 to c_3 and then d_1 and d_2, so d_2 is the last
        // casual level. The missions 202 and 203 stand in a row, so that finishing the first can
        // unlock the second.
        maps->listCalsual = {makeMap(MapType::CALSUAL, 1, "c", 3), makeMap(MapType::CALSUAL, 2, "d", 2)};
        maps->listMision = {makeMap(MapType::MISSION, 202, "m", 4), makeMap(MapType::MISSION, 203, "n", 4)};
        maps->Hostage = makeMap(MapType::HOSTAGE, 900, "h", 1);
        auto& lmObject = runtime.createObject("LevelManager");
        levels = &lmObject.addComponent<LevelManager>();
        // The names given here are the ones the level files use as ReflectObjectID.
        for (const char* name : {"Enemy", "Hostage", "Box"}) levels->listObject.push_back({name, library.load(name)});
        levels->GroupOfObject = runtime.createObject("Objects").handle();
        levels->GroupOfBG = runtime.createObject("BG").handle();
        levels->dialogFinish = runtime.createObject("DialogFinish").handle();
        // Starts hidden, so finding it active later proves that the win opened it.
        runtime.get(levels->dialogFinish)->setActive(false);
        levels->btnBack = runtime.createObject("btnBack").handle();
        levels->btnReset = runtime.createObject("btnReset").handle();
        levels->btnGunSelect = runtime.createObject("btnGunSelect").handle();
        levels->boardCalsual = "casual";
        levels->boardMisson = "mission";
        auto& panelOwner = runtime.createObject("ResetPanel");
        auto& panel = runtime.createObject("Panel", &panelOwner);
        // The panel waits at y = -20 and its target lies at 0, which lets the tests tell by height
        // whether it has slid in.
        panel.transform().setPosition({0, -20, 0});
        panel.setActive(false);
        auto& shownPlace = runtime.createObject("Target", &panelOwner);
        shownPlace.transform().setPosition({0, 0, 0});
        auto& retry = panelOwner.addComponent<ResetPanelManager>();
        retry.dialogReset = panel.handle();
        retry.target = shownPlace.handle();
        levels->ResetPanelManager = panelOwner.handle();
        menu->levelManager = levels;
        menu->mapManager = maps;
        runtime.endBuild(std::vector<engine::ObjectHandle>{menuObject.handle(), lmObject.handle(), panelOwner.handle()});
        // One frame runs before the test body, so the tests begin with a scene that has already
        // started.
        frames(1);
    }
    void TearDown() override {
        // The storage is a member of the fixture, so the static pointer to it has to be cleared
        // before the fixture goes away.
        engine::Storage::setCurrent(nullptr);
        engine::Resources::useDefaultRoots();
        engine::Log::setEcho(true);
    }
    void templateFile(const std::string& name, const std::string& text) {
        std::ofstream(dir.path() / "templates" / (name + ".json")) << text;
    }
    // A level of `moves` shots (three-star count `bestCount`) with the given objects.
    void levelFile(const std::string& name, int moves, int bestCount, std::vector<std::string> objects) {
        std::string list;
        // The comma goes before an entry once the list has text, so {"Enemy", "Box"} becomes two
        // objects with one comma between them, and an empty list stays empty.
        for (const auto& o : objects) list += (list.empty() ? "" : ",") + std::string(R"({"ReflectObjectID": ")") + o + "\"}";
        std::ofstream(dir.path() / "Levels" / (name + ".json"))
            << "{\"LevelName\": \"" << name << "\", \"NumberOfMoves\": " << moves << ", \"NumberOfBest\": " << bestCount
            << ", \"ListObjectData\": [" << list << "]}";
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.frame(1.f / 60);
    }
    // Rounds to the nearest frame, as the cast alone would cut off a product that lands just under
    // a whole number: 0.4 s gives 24 frames and 2.9 s gives 174.
    void seconds(float s) { frames(static_cast<int>(s * 60.f + 0.5f)); }
    // Raises the kill event for the tagged enemies without destroying them. Taking the tag away
    // afterwards means that a second call does not report the same enemy again.
    void killAllEnemies(const char* cause = "BULLET") {
        for (engine::GameObject* e : runtime.findAllWithTag("Evil")) {
            EventManager::TriggerEvent("EnemyKilled", e, cause);
            e->setTag("Untagged");
        }
    }
    // The map and the level name have to be set before Play, which starts from them.
    void playCasual(const std::string& level) {
        maps->thisMap = maps->FindMap(level);
        levels->levelname = level;
        levels->Play();
    }
    ResetPanelManager& retryPanel() { return *runtime.find("ResetPanel")->getComponent<ResetPanelManager>(); }
    float retryPanelY() { return runtime.find("ResetPanel/Panel")->transform().position().y; }
    bool buttonsShown() {
        return runtime.get(levels->btnBack)->activeSelf() && runtime.get(levels->btnGunSelect)->activeSelf() &&
               runtime.get(levels->btnReset)->activeSelf();
    }
    // A shot in flight, as the level sees it: an object tagged "bullet".
    engine::GameObject& flyingBullet() {
        // The object has no components, so it neither moves nor ends by itself; it stays in flight
        // until the test destroys it.
        engine::GameObject& b = runtime.createObject("Bullet");
        b.setTag("bullet");
        return b;
    }
    // A result dialog template of one component, under the temporary content folder.
    engine::TemplateRef dialogTemplate(const std::string& name, const std::string& component) {
        // The file has to be written before load is called, and the component name must be one
        // known to the registry.
        templateFile(name, R"({"name": ")" + name + R"(", "components": [{"type": ")" + component + R"("}]})");
        return {name, library.load(name)};
    }

    // Members are destroyed in reverse order: the runtime goes first, then the library, the
    // registry and the storage, and the temporary folder last, after those that may still use its
    // files.
    testsupport::TempDir dir;
    engine::Storage storage;
    engine::ComponentRegistry registry;
    engine::TemplateLibrary library{registry};
    engine::Runtime runtime;
    MainMenu* menu = nullptr;
    MapManager* maps = nullptr;
    LevelManager* levels = nullptr;
};

}  // namespace

// The second argument is the number of shots left that still earns three stars, here 5 - 2 = 3.
// The cases sit on the edges: 3 left gives three stars, 2 and 1 give two, and 0 gives one.
TEST(LevelManagerStars, ThreeTwoOrOneByShotsLeft) {
    // Five shots, three stars within two: best = 3.
    struct Case {
        int left, stars;
    };
    for (Case c : {Case{5, 3}, Case{3, 3}, Case{2, 2}, Case{1, 2}, Case{0, 1}}) {
        SCOPED_TRACE(c.left);
        EXPECT_EQ(LevelManager::starsFor(c.left, 5 - 2), c.stars);
    }
}

// Three runs of the same level earn two, one and three stars in turn, to show that the record and
// the total rise but do not fall.
TEST_F(LevelManagerTest, CasualWinStoresStarsUnlocksNextAndCountsOnlyImprovements) {
    levelFile("c_1", 5, 2, {"Enemy", "Box"});
    playCasual("c_1");
    // The Box does not count as an enemy.
    EXPECT_EQ(levels->totalEnemy, 1);
    // Play returns before the level is active; that comes within the next 0.4 s.
    EXPECT_FALSE(LevelManager::isActive);
    seconds(0.4f);
    EXPECT_TRUE(LevelManager::isActive);
    // Two left is under the three-star limit of 5 - 2 = 3 but above 0.
    levels->NumberOfMoves = 2;  // three shots used: two stars
    killAllEnemies("HEADSHOT");
    EXPECT_EQ(levels->Killed_By_HeadShot, 1);
    // The win comes about a second after the last kill when nothing moves, so 1.5 s leaves a
    // margin.
    seconds(1.5f);
    ASSERT_TRUE(levels->isWin);
    EXPECT_TRUE(runtime.get(levels->dialogFinish)->activeSelf());
    EXPECT_FALSE(runtime.get(levels->btnBack)->activeSelf());
    EXPECT_EQ(StoredKeys::levelRecord("c_1", -1).get(), 2);
    // A record of 0 marks a level that is open but not yet won.
    EXPECT_EQ(StoredKeys::levelRecord("c_2", -1).get(), 0);
    EXPECT_EQ(StoredKeys::starCalsual().get(), 2);
    EXPECT_EQ(StoredKeys::currentLevel().get(), "c_2");
    // The board receives the star total.
    EXPECT_EQ(engine::LocalLeaderboard::instance().best("casual"), 2);

    // A replay for fewer stars changes nothing; one for more adds only the difference.
    // The next level, won since with 3 stars, keeps its record either way.
    StoredKeys::levelRecord("c_2", -1).set(3);
    // With no shots left this run earns one star, less than the two on record.
    playCasual("c_1");
    levels->NumberOfMoves = 0;
    killAllEnemies();
    seconds(1.5f);
    ASSERT_TRUE(levels->isWin);
    EXPECT_EQ(StoredKeys::levelRecord("c_1", -1).get(), 2);
    // The record of c_2 was written by hand and added nothing to the total, so the total still
    // counts c_1 alone.
    EXPECT_EQ(StoredKeys::starCalsual().get(), 2);
    EXPECT_EQ(StoredKeys::levelRecord("c_2", -1).get(), 3);
    // The shots are left as loaded, five of five, which earns three stars. The total then grows by
    // 3 - 2 = 1, from 2 to 3.
    playCasual("c_1");
    killAllEnemies();
    seconds(1.5f);
    EXPECT_EQ(StoredKeys::levelRecord("c_1", -1).get(), 3);
    EXPECT_EQ(StoredKeys::starCalsual().get(), 3);
    EXPECT_EQ(StoredKeys::levelRecord("c_2", -1).get(), 3);
}

// The last kill does not settle the level at once. The hostage dies half a second later, inside
// the one-second wait, so the win has to be dropped when that wait ends.
TEST_F(LevelManagerTest, AHostageDyingWithinTheSecondAfterTheLastKillLosesTheLevel) {
    levelFile("c_1", 3, 1, {"Enemy", "Hostage"});
    playCasual("c_1");
    seconds(0.5f);
    killAllEnemies();
    seconds(0.5f);
    // Losing a hostage is reported with the event PlayerKilled, and the tag searched for is the
    // lower-case one from the template.
    EventManager::TriggerEvent("PlayerKilled", runtime.findWithTag("hostage"));
    seconds(2.f);
    EXPECT_FALSE(levels->isWin);
    EXPECT_TRUE(levels->playerDie);
    auto* retry = runtime.find("ResetPanel")->getComponent<ResetPanelManager>();
    // The loss leads to the retry panel, and neither a record nor a star is stored.
    EXPECT_TRUE(retry->isShowing());
    EXPECT_EQ(StoredKeys::levelRecord("c_1", -1).get(), 0);  // opened at first start, never won
    EXPECT_EQ(StoredKeys::starCalsual().get(), 0);
}

TEST_F(LevelManagerTest, ShotsOutWithEnemiesLeftBringsTheRetryPanelAndHidesTheButtonsAfterThreeSeconds) {
    levelFile("c_1", 1, 1, {"Enemy"});
    playCasual("c_1");
    seconds(0.5f);
    // No object is tagged as a bullet here, so running out of shots takes effect in the very next
    // frame.
    levels->NumberOfMoves = 0;
    frames(1);
    auto* retry = runtime.find("ResetPanel")->getComponent<ResetPanelManager>();
    EXPECT_TRUE(retry->isShowing());
    // The panel already reports itself as showing while the buttons are still there; these
    // disappear about three seconds later.
    EXPECT_TRUE(runtime.get(levels->btnBack)->activeSelf());
    seconds(3.1f);
    EXPECT_FALSE(runtime.get(levels->btnBack)->activeSelf());
    EXPECT_FALSE(levels->isWin);
}

// Without enemies there is no kill event to set the win off, so the level has to reach it from
// placing alone.
TEST_F(LevelManagerTest, ALevelWithoutEnemiesIsWonOnceItsBodiesSettle) {
    levelFile("c_1", 3, 1, {"Box"});
    playCasual("c_1");
    seconds(2.f);
    EXPECT_TRUE(levels->isWin);
    EXPECT_TRUE(engine::Log::contains("timeOutMoving"));
}

// A mission counts its shots across the whole map. The four files give 3 + 2 + 4 + 3 = 12, and one
// shot is spent in each level.
TEST_F(LevelManagerTest, MissionPoolsShotsAndUnlocksTheNextMapOnce) {
    int shots[] = {3, 2, 4, 3};
    for (int i = 0; i < 4; ++i) levelFile("m_" + std::to_string(i + 1), shots[i], 1, {"Enemy"});
    maps->listMision[1].name = LanguageManager::LanguageID::DarkMines;
    // The list of toasts is static, and the count at the end needs it to start empty.
    ShownMessages::clear();
    maps->thisMap = maps->listMision[0];
    // No level name is set beforehand: for a mission map Play begins at its first level.
    levels->Play();
    EXPECT_EQ(levels->levelname, "m_1");
    EXPECT_EQ(levels->NumberOfMoves, 12);
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        levels->NumberOfMoves -= 1;  // one shot per level
        seconds(0.5f);
        killAllEnemies();
        seconds(1.5f);
        ASSERT_TRUE(levels->isWin);
        EXPECT_EQ(StoredKeys::levelRecord("m_" + std::to_string(i), 0).get(), 1);
        if (i < 4) {
            levels->Next();
            // After the first level 11 shots remain, and loading the next one must not replace
            // them with the number in its file.
            EXPECT_EQ(levels->NumberOfMoves, 12 - i);  // shots carry over
        }
    }
    // 203 is the id of the second mission map, opened by winning the fourth level of the first.
    EXPECT_EQ(StoredKeys::unlockMisson().get(), 203);
    // One medal for each of the four levels, the same number that reaches the mission board.
    EXPECT_EQ(StoredKeys::starMisson().get(), 4);
    EXPECT_EQ(StoredKeys::starCalsual().get(), 0);  // missions give medals, not stars
    EXPECT_EQ(engine::LocalLeaderboard::instance().best("mission"), 4);
    // The next map's name identifier, not its localized text.
    EXPECT_EQ(ShownMessages::toasts(), (std::vector<std::string>{"DarkMines Unlocked"}));

    // Winning the fourth level again unlocks nothing more.
    levels->levelname = "m_4";
    // LoadLevel is used in place of Play, which would begin the mission again at m_1.
    levels->LoadLevel();
    seconds(0.5f);
    killAllEnemies();
    seconds(1.5f);
    EXPECT_EQ(StoredKeys::unlockMisson().get(), 203);
    EXPECT_EQ(StoredKeys::starMisson().get(), 4);
    // Still the single toast from the first win; the repeat adds none.
    EXPECT_EQ(ShownMessages::toasts().size(), 1u);
}

// The end is reached in two ways: by asking for a level that has no file, and by winning the last
// casual level and moving on. Both leave the level name at "-1".
TEST_F(LevelManagerTest, TheEndOfTheLevelsGoesBackToTheMenu) {
    levels->DialogEndLevel = dialogTemplate("EndResult", "DialogEndLevel");
    levelFile("d_2", 3, 1, {"Enemy"});
    playCasual("c_3");  // no file: the end of the available levels
    EXPECT_EQ(levels->levelname, "-1");
    // The map chosen for c_3 stays current even though the level could not be loaded.
    EXPECT_EQ(maps->thisMap->id, 1);
    EXPECT_EQ(runtime.findObjectsOfType<DialogEndLevel>().size(), 1u);

    playCasual("d_2");
    seconds(0.5f);
    killAllEnemies();
    seconds(1.5f);
    ASSERT_TRUE(levels->isWin);
    // Nothing follows d_2, so the win stores "-1" as the level to continue with.
    EXPECT_EQ(StoredKeys::currentLevel().get(), "-1");
    levels->Next();
    EXPECT_EQ(levels->levelname, "-1");
    // Checked without a frame in between, so Next itself has to empty the group.
    EXPECT_EQ(runtime.get(levels->GroupOfObject)->childCount(), 0u);
}

// Skipping is tried with 199 and then with 200, one below the price and exactly at it. The first
// try must change nothing, the second must take the money and move on.
TEST_F(LevelManagerTest, SkipCostsItsPriceAndOpensTheLevel) {
    levelFile("c_1", 3, 1, {"Enemy"});
    levelFile("c_2", 3, 1, {"Enemy"});
    playCasual("c_1");
    std::filesystem::create_directories(dir.path() / "Ovenbird");
    // Both templates hold the same component, so the number of dialogs cannot tell the alert from
    // the question; what happens after the answer does.
    for (const char* d : {"DialogConfirm", "DialogAlert"})
        std::ofstream(dir.path() / "Ovenbird" / (std::string(d) + ".json"))
            << R"({"name": "Dialog", "components": [{"type": "DialogConfirmControl"}]})";
    // The dialogs are taken from the current library, a static pointer to a fixture member, so it
    // is cleared again further down.
    engine::TemplateLibrary::setCurrent(&library);
    StoredKeys::money().set(199);
    levels->Skip();
    frames(1);
    EXPECT_EQ(levels->levelname, "c_1");
    ASSERT_EQ(runtime.findObjectsOfType<DialogConfirmControl>().size(), 1u);  // the alert
    // Saying yes to the alert must not skip the level.
    runtime.findObjectsOfType<DialogConfirmControl>()[0]->onConfirmPostYes();
    EXPECT_EQ(levels->levelname, "c_1");
    // Gives the alert time to go, so that the next search finds the question alone.
    frames(40);
    StoredKeys::money().set(200);
    levels->Skip();
    frames(1);
    ASSERT_EQ(runtime.findObjectsOfType<DialogConfirmControl>().size(), 1u);  // the question
    // Asking costs nothing; the price is taken when the question is answered.
    EXPECT_EQ(StoredKeys::money().get(), 200);
    runtime.findObjectsOfType<DialogConfirmControl>()[0]->onConfirmPostYes();
    engine::TemplateLibrary::setCurrent(nullptr);
    EXPECT_EQ(StoredKeys::money().get(), 0);
    // A skipped level earns no stars, and its record stays at 0.
    EXPECT_EQ(StoredKeys::levelRecord("c_1", -1).get(), 0);
    EXPECT_EQ(levels->levelname, "c_2");
    EXPECT_TRUE(levels->LoadDone);  // the next level is placed
    EXPECT_EQ(runtime.get(levels->GroupOfObject)->childCount(), 1u);
}

// Objects are added by name, moved by hand, written out with GetLevelData and read back, and in
// the end the written text is used as a level file. This ties writing and placing to each other,
// as one must understand what the other makes.
TEST_F(LevelManagerTest, ASceneLaidOutByHandWritesAndReadsBackTheSameRecords) {
    levels->levelname = "hand";
    levels->NumberOfMoves = 4;
    levels->NumberOfBest = 2;
    levels->Add("Box");
    levels->Add("Enemy");
    levels->Add("Nothing");  // no such template: nothing placed
    engine::GameObject* group = runtime.get(levels->GroupOfObject);
    ASSERT_EQ(group->childCount(), 2u);
    group->child(0)->transform().setPosition({1.5f, -2.f, 0.f});
    group->child(0)->transform().setRotationZ(30.f);
    // A mirrored object: the negative scale has to come through the text with its sign.
    group->child(1)->transform().setLocalScale({-1.f, 1.f, 1.f});

    auto back = LevelDataJson::read("\n  " + levels->GetLevelData() + "  \n", "written");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->LevelName, "hand");
    EXPECT_EQ(back->NumberOfMoves, 4);
    EXPECT_EQ(back->NumberOfBest, 2);
    ASSERT_EQ(back->ListObjectData.size(), 2u);
    const ReflectObjectData& box = back->ListObjectData[0];
    EXPECT_EQ(box.ReflectObjectID, "Box");
    EXPECT_FLOAT_EQ(box.Position.x, 1.5f);
    EXPECT_NEAR(box.Angles.z, 30.f, 1e-3f);
    EXPECT_TRUE(box.nodesTerrain2D.empty());
    // Neither template sets up an action, so the written records should carry the same values as a
    // freshly made ActionData.
    const ActionData defaults;
    EXPECT_EQ(box.ActionData.ActionType, defaults.ActionType);
    EXPECT_EQ(box.ActionData.loop, defaults.loop);
    EXPECT_EQ(box.ActionData.loopType, defaults.loopType);
    EXPECT_EQ(box.ActionData.ease, defaults.ease);
    EXPECT_FLOAT_EQ(box.ActionData.ActionTime, defaults.ActionTime);
    EXPECT_EQ(back->ListObjectData[1].ReflectObjectID, "Enemy");
    EXPECT_FLOAT_EQ(back->ListObjectData[1].Scale.x, -1.f);

    // Placing the written file gives the same layout again.
    std::ofstream(dir.path() / "Levels" / "hand.json") << levels->GetLevelData();
    // The level is not part of this map; LoadLevel finds the file by levelname, which is still
    // "hand".
    maps->thisMap = maps->listCalsual[0];
    levels->LoadLevel();
    // Two and not four: LoadLevel clears the objects laid out by hand before it places those from
    // the file.
    ASSERT_EQ(group->childCount(), 2u);
    EXPECT_FLOAT_EQ(group->child(0)->transform().position().x, 1.5f);
}

// The panel waits for the last shot to land: it may still kill the last enemy.
TEST_F(LevelManagerTest, ShotsOutOpenTheRetryPanelOnlyOnceTheLastBulletIsGone) {
    levelFile("c_1", 1, 1, {"Enemy"});
    playCasual("c_1");
    seconds(0.5f);
    engine::GameObject& bullet = flyingBullet();
    levels->NumberOfMoves = 0;
    // Two seconds without shots are not enough while a bullet is in flight.
    seconds(2.f);
    EXPECT_FALSE(retryPanel().isShowing());

    runtime.destroy(bullet);
    frames(2);
    ASSERT_TRUE(retryPanel().isShowing());
    // The panel counts as showing from now on but has not moved, so this is its resting height.
    const float hiddenY = retryPanelY();
    // 174 frames plus the two above make 176, just short of the 180 in three seconds. The 0.2 s
    // further down add 12 and pass the mark.
    seconds(2.9f);  // three seconds after the bullet went
    EXPECT_TRUE(buttonsShown());
    EXPECT_FLOAT_EQ(retryPanelY(), hiddenY);
    seconds(0.2f);
    EXPECT_FALSE(runtime.get(levels->btnBack)->activeSelf());
    EXPECT_FALSE(runtime.get(levels->btnGunSelect)->activeSelf());
    EXPECT_FALSE(runtime.get(levels->btnReset)->activeSelf());
    EXPECT_GT(retryPanelY(), hiddenY);  // sliding in
    // By now the slide has ended and the panel rests at its target height of 0.
    seconds(1.f);
    EXPECT_FLOAT_EQ(retryPanelY(), 0.f);
    EXPECT_FALSE(levels->isWin);
}

// Shots have run out, but the bullet holds back the retry panel long enough for the last kill to
// count.
TEST_F(LevelManagerTest, TheLastBulletKillingTheLastEnemyWinsWithoutTheRetryPanel) {
    levelFile("c_1", 1, 1, {"Enemy"});
    playCasual("c_1");
    seconds(0.5f);
    engine::GameObject& bullet = flyingBullet();
    levels->NumberOfMoves = 0;
    seconds(0.5f);
    // The kill is reported before the bullet goes, so no enemies are left by the time the last
    // bullet is gone.
    killAllEnemies();
    runtime.destroy(bullet);
    seconds(2.f);
    EXPECT_TRUE(levels->isWin);
    EXPECT_FALSE(retryPanel().isShowing());
}

// The win waits for still bodies, but never more than the 7 s time-out, then one second.
TEST_F(LevelManagerTest, TumblingBodiesDelayTheWinAtMostSevenSeconds) {
    struct Case {
        float tumbleSeconds;  // after the last kill
        float wonAfter;       // seconds after the last kill
    };
    // A still box gives a win after 1 s and two seconds of tumbling give 2 + 1 = 3 s. Twenty
    // seconds run into the time-out and give 7 + 1 = 8 s.
    for (Case c : {Case{0.f, 1.f}, Case{2.f, 3.f}, Case{20.f, 8.f}}) {
        SCOPED_TRACE(c.tumbleSeconds);
        levelFile("c_1", 3, 1, {"Enemy", "Box"});
        playCasual("c_1");
        seconds(0.5f);
        engine::GameObject* box = runtime.find("Objects/Box");
        ASSERT_TRUE(box);
        // The box is already tumbling when the last enemy dies.
        const int kKillFrame = 6;
        // The kill at frame 6 is 0.1 s in. With two seconds of tumbling the box stops at frame 6 +
        // 120 = 126.
        const int stopFrame = kKillFrame + static_cast<int>(c.tumbleSeconds * 60.f);
        int frame = 0;
        // The frame counter lives outside the lambda, so a second call goes on where the first
        // stopped. In the two-second case run(3) covers frames 0 to 179, before the win due around
        // frame 186, and run(0.2) goes on to frame 191.
        auto run = [&](float s) {
            for (int end = frame + static_cast<int>(s * 60.f + 0.5f); frame < end; ++frame) {
                if (frame == kKillFrame) killAllEnemies();
                // Moving the box a little each frame is what makes it count as tumbling; no
                // physics is involved.
                if (frame < stopFrame) box->transform().setPosition({0.f, -0.01f * static_cast<float>(frame), 0.f});
                runtime.frame(1.f / 60);
            }
        };
        run(c.wonAfter);  // the kill came 0.1 s in: a tenth of a second early
        EXPECT_FALSE(levels->isWin);
        run(0.2f);
        EXPECT_TRUE(levels->isWin);
    }
}

// Sky Defend ends on shots alone: killing every enemy does not win it, running out of
// shots with enemies left opens no retry panel, and one result dialog opens once the last
// bullet is gone.
TEST_F(LevelManagerTest, TheSkyLevelEndsWhenTheShotsAreOutAndNoBulletIsLeft) {
    // The dialog is set before the level starts, and its type is what the test later searches for
    // and counts.
    levels->DialogSkyComplete = dialogTemplate("SkyResult", "DialogSkyComplete");
    ASSERT_TRUE(levels->DialogSkyComplete.valid());
    std::ofstream(dir.path() / "Levels" / "sky.json") << R"({"LevelName": "sky", "NumberOfMoves": 2,
        "ListObjectData": [{"ReflectObjectID": "Enemy"}, {"ReflectObjectID": "Enemy"}]})";
    // A casual map is made current first, so that the check on its id further down can show that
    // the sky mode left it alone.
    maps->thisMap = maps->listCalsual[0];
    menu->PlaySky();
    EXPECT_EQ(levels->levelname, "sky");
    EXPECT_EQ(levels->totalEnemy, 2);
    seconds(0.5f);
    // One kill by headshot is reported without an object. Both enemies stay in the scene, and the
    // two stored values checked below become 1.
    EventManager::TriggerEvent("EnemyKilled", nullptr, "HEADSHOT");
    levels->NumberOfMoves = 1;
    // With one shot still left and no bullet in flight the level has to go on.
    seconds(1.f);
    engine::GameObject& bullet = flyingBullet();
    levels->NumberOfMoves = 0;
    // The shots are out, but the bullet still holds back the result.
    seconds(2.f);
    EXPECT_TRUE(runtime.findObjectsOfType<DialogSkyComplete>().empty());

    runtime.destroy(bullet);
    frames(2);
    EXPECT_EQ(runtime.findObjectsOfType<DialogSkyComplete>().size(), 1u);
    // The end condition stays true in the following frames, so this wait shows that the dialog is
    // not opened a second time.
    seconds(3.f);
    EXPECT_EQ(runtime.findObjectsOfType<DialogSkyComplete>().size(), 1u);
    EXPECT_FALSE(retryPanel().isShowing());
    EXPECT_FALSE(levels->isWin);
    EXPECT_EQ(StoredKeys::headshotKills().get(), 1);
    EXPECT_EQ(StoredKeys::bestSky().get(), 1);
    EXPECT_EQ(maps->thisMap->id, 1);  // the sky mode leaves the current map alone

    // All enemies dead with shots left: it goes on.
    levels->LoadLevel();
    seconds(0.5f);
    killAllEnemies();
    // Longer than the 8 s that a normal level can take to be won, so a delayed win would show up
    // here.
    seconds(9.f);
    EXPECT_FALSE(levels->isWin);
    EXPECT_EQ(runtime.findObjectsOfType<DialogSkyComplete>().size(), 1u);  // only the first run's
}

// The stored value decides what starts: "0" leads to the first casual level, a level name to that
// level and its map, and "-1" to nothing.
TEST_F(LevelManagerTest, ContinuePlaysTheStoredLevelOrTheFirstOneOrNothing) {
    levelFile("c_1", 3, 1, {"Enemy"});
    levelFile("d_2", 4, 1, {"Enemy", "Enemy"});
    struct Case {
        const char* stored;
        const char* plays;  // null: nothing starts
        int mapId;          // 0: no current map
    };
    for (Case c : {Case{"0", "c_1", 1}, Case{"d_2", "d_2", 2}, Case{"-1", nullptr, 0}}) {
        SCOPED_TRACE(c.stored);
        // Takes down the level of the case before. The last case needs this, as it expects no map,
        // no loaded level and an empty group after d_2 has been played.
        levels->Back();
        StoredKeys::currentLevel().set(c.stored);
        menu->MainPlayButton();
        if (c.mapId) {
            ASSERT_TRUE(maps->thisMap);
            EXPECT_EQ(maps->thisMap->id, c.mapId);
        } else {
            EXPECT_FALSE(maps->thisMap);
        }
        if (c.plays) {
            EXPECT_EQ(levels->levelname, c.plays);
            EXPECT_TRUE(levels->LoadDone);
            EXPECT_GT(runtime.get(levels->GroupOfObject)->childCount(), 0u);
        } else {
            EXPECT_FALSE(levels->LoadDone);
            EXPECT_EQ(runtime.get(levels->GroupOfObject)->childCount(), 0u);
        }
    }
}

// The mode draws a level at random, and with a single one in the list the draw can have no other
// outcome.
TEST_F(LevelManagerTest, HostageModeWithItsOnlyLevelCurrentDoesNothing) {
    maps->Hostage = makeMap(MapType::HOSTAGE, 900, "h", 0);
    // The level lists are built again because the map was replaced after the scene had started.
    maps->buildLevelLists();
    ASSERT_EQ(maps->Hostage.levels, (std::vector<std::string>{"h_0"}));
    levelFile("h_0", 3, 1, {"Enemy", "Hostage"});
    levels->Back();
    menu->HostageMode();
    EXPECT_EQ(levels->levelname, "h_0");
    EXPECT_EQ(maps->thisMap->type, MapType::HOSTAGE);
    // The handle shows whether the level was placed again: it would no longer lead to an object if
    // the first one had been destroyed.
    engine::ObjectHandle placed = runtime.get(levels->GroupOfObject)->child(0)->handle();
    seconds(0.5f);
    // The file gives 3 shots, so a reload would put the count back from 1 to 3.
    levels->NumberOfMoves = 1;

    menu->HostageMode();  // every draw hits the level being played
    EXPECT_TRUE(runtime.get(placed));
    EXPECT_EQ(levels->NumberOfMoves, 1);
    EXPECT_TRUE(LevelManager::isActive);
}
