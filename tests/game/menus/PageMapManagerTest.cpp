/*
 * Builds level pages from the tile templates over a small catalogue and a real save store, then
 * checks what they show and what a tap does. A test first writes level records, then calls open(),
 * which shows the page and runs the two frames its rebuild takes, and finally reads the tiles
 * through grid(), content() and tile(). Taps go through the tile's button and are judged by the
 * level name that reaches the level manager. The NeedUpdate flags, the event bus and the levels
 * folder are static state that outlives a single test, so the fixture or the test sets them
 * afresh.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateDef.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/Storage.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Const.h"
#include "game/core/EventManager.h"
#include "game/core/StoredKeys.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSource.h"
#include "game/menus/LevelGroup.h"
#include "game/menus/LevelItem.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MapManager.h"
#include "game/menus/PageCalsualControl.h"
#include "game/menus/PageMapManager.h"
#include "tests/support/GameTestWorld.h"

#include "tests/support/MapMaker.h"

using namespace game;
using MapType = EnumState::MapType;

namespace {

using testsupport::makeMap;

// The main scene's pieces a level page meets: the event bus, the menu with its catalogue
// (casual maps "nine" of 9 levels and "soon" of none, missions 202 and 203 of 4 levels,
// a hostage map of 3), a bare level manager, and one page of each mode built from the
// shipped tile templates, with a real save store underneath.
class PageTest : public testsupport::GameTestWorld {
protected:
    // The order matters: the store opens before anything reads a record, and the menu, its maps
    // and the level manager exist before the pages that point at them.
    void SetUp() override {
        startWorld();
        ASSERT_TRUE(openStore("temp3.es3"));
        // These flags are static and a load clears them, so a test that ran earlier would leave
        // them false and the first Show() would then keep an empty grid.
        Const::NeedUpdateCalsual = Const::NeedUpdateMisson = Const::NeedUpdateHostage = true;
        // Empty levels of three shots for the tiles the tests tap.
        std::filesystem::create_directories(dir.path() / "levels");
        // Only levels that a tap may start need a file. The other names in the catalogue, such as
        // nine_1 or the whole of m203, appear as tiles without one.
        for (const char* name : {"nine_3", "m202_1", "m202_2", "m202_3", "m202_4", "h_1"})
            std::ofstream(dir.path() / "levels" / (std::string(name) + ".json"))
                << "{\"LevelName\": \"" << name << "\", \"NumberOfMoves\": 3, \"ListObjectData\": []}";
        LevelSource::setLevelsFolder((dir.path() / "levels").string());

        engine::TweenManager::of(runtime);
        engine::UiSystem::install(runtime);
        runtime.createObject("EventManager").addComponent<EventManager>();
        // The catalogue, the icons and the menu's references are all filled in between beginBuild
        // and endBuild, so the menu object is handed over complete.
        runtime.beginBuild();
        auto& menuObject = runtime.createObject("MainMenu");
        menu = &menuObject.addComponent<MainMenu>();
        maps = &menuObject.addComponent<MapManager>();
        maps->listCalsual = {makeMap(MapType::CALSUAL, 1, "nine", 9), makeMap(MapType::CALSUAL, 2, "soon", 0)};
        maps->listMision = {makeMap(MapType::MISSION, 202, "m202", 4), makeMap(MapType::MISSION, 203, "m203", 4)};
        // The count of 2 yields three hostage tiles, as the hostage test expects, and h_1 is the
        // tile in column 1 rather than column 0.
        maps->Hostage = makeMap(MapType::HOSTAGE, 900, "h", 2);
        for (Map* m : {&maps->listCalsual[0], &maps->listCalsual[1], &maps->listMision[0], &maps->listMision[1]})
            m->icon = ref("templates/menus/MapIcon_city");
        menu->mapManager = maps;
        levels = &runtime.createObject("LevelManager").addComponent<LevelManager>();
        menu->levelManager = levels;
        runtime.endBuild(menuObject);
        // Only the casual page gets a switcher, because it shows one map at a time; the mission
        // page lists its maps as groups below each other in one grid.
        casual = &page("PageCalsual", MapType::CALSUAL);
        auto& control = casual->gameObject().addComponent<PageCalsualControl>();
        control.IconPanel = runtime.createObject("IconPanel", &casual->gameObject()).handle();
        control.lockPrelab = ref("templates/menus/Lock");
        switcher = &control;
        mission = &page("PageMission", MapType::MISSION);
        hostage = &page("PageHostage", MapType::HOSTAGE);
        // One frame runs with the pages still hidden, so the menu and the event bus are up before
        // a test opens a page.
        frame();
    }
    // The levels folder is a static setting and would otherwise still point into this test's
    // temporary folder when the next test runs.
    void TearDown() override {
        LevelSource::setLevelsFolder("");
        GameTestWorld::TearDown();
    }

    // Loads a template and pairs it with its name. A missing template is reported by name here,
    // which is easier to trace than a page that later comes up with no tiles.
    engine::TemplateRef ref(const std::string& name) {
        auto def = library.load(name);
        EXPECT_TRUE(def) << name;
        return {name, def};
    }
    // Builds a page the way a scene would hold it: hidden, with its grid, labels and templates
    // wired. Each page gets the templates of all modes, so its type alone decides which of them it
    // uses.
    PageMapManager& page(const std::string& name, MapType type) {
        auto& object = runtime.createObject(name);
        // The object is switched off before the component is added, so the page cannot come to
        // life with its fields still empty; showing it later finds everything in place.
        object.setActive(false);
        auto& p = object.addComponent<PageMapManager>();
        p.type = type;
        p.Grid = runtime.createObject("Grid", &object).handle();
        p.levelManager = levels;
        p.LevelGroupPrelad = ref("templates/menus/LevelGroup");
        p.LevelRowPrelad = ref("templates/menus/LevelRow");
        p.LevelRowCommingPrelad = ref("templates/menus/LevelRowComming");
        p.LevelItemPrelad = ref("templates/menus/LevelItem");
        p.MissonGroupPrelad = ref("templates/menus/MissonGroup");
        p.MissonRowPrelad = ref("templates/menus/MissonRow");
        p.MissonItemPrelad = ref("templates/menus/MissonItem");
        p.HostageGroupPrelad = ref("templates/menus/HostageGroup");
        p.HostageItemPrelad = ref("templates/menus/HostageItem");
        p.currentLevelStat = &runtime.createObject("Stat", &object).addComponent<engine::UiText>();
        p.AllStar = &runtime.createObject("AllStar", &object).addComponent<engine::UiText>();
        return p;
    }
    void frame(float seconds = 1.f / 60) { runtime.frame(seconds); }
    // Shows the page and lets its rebuild run (clear, end of frame, load).
    void open(PageMapManager& p) {
        p.Show();
        frame();
        frame();
    }
    // Looks the grid up by handle on each call, so a test that holds the page across a rebuild
    // never keeps a stale pointer to it.
    engine::GameObject* grid(PageMapManager& p) { return runtime.get(p.Grid); }
    // The group's content (under the page's first group).
    engine::GameObject* content(PageMapManager& p, size_t group = 0) {
        engine::GameObject* g = grid(p)->child(group);
        return runtime.get(g->getComponent<LevelGroup>()->content);
    }
    // Gives the number of tiles in each row of the first group, top to bottom; nine levels give
    // {4, 4, 1}. Comparing the whole list checks the number of rows as well.
    std::vector<size_t> rowSizes(PageMapManager& p) {
        std::vector<size_t> sizes;
        engine::GameObject* c = content(p);
        for (size_t i = 0; i < c->childCount(); ++i) sizes.push_back(c->child(i)->childCount());
        return sizes;
    }
    // Row and column count from 0, so the ninth casual level is row 2, column 0. The pointer is
    // good only until the page rebuilds its grid.
    engine::GameObject* tile(PageMapManager& p, size_t row, size_t col, size_t group = 0) {
        return content(p, group)->child(row)->child(col);
    }
    // The sprite name alone is not enough, since a hidden image may still carry one; the image
    // must exist, be switched on and show the wanted sprite.
    static bool starsShown(engine::GameObject* t, const char* sprite) {
        auto* item = t->getComponent<LevelItem>();
        engine::UiImage* stars = item->imgStar.get();
        return stars && stars->gameObject().activeSelf() && stars->sprite().name == sprite;
    }
    // Looks only at the star object's own active flag, so it does not depend on whether the page
    // around it is visible.
    static bool starsHidden(engine::GameObject* t) {
        engine::UiImage* stars = t->getComponent<LevelItem>()->imgStar.get();
        return !stars->gameObject().activeSelf();
    }
    static engine::UiButton* button(engine::GameObject* t) { return t->getComponent<engine::UiButton>(); }
    // Counts the lines equal to the whole text, not those containing it. The tests use the count
    // of load lines to tell how often a page was really rebuilt.
    int logCount(const std::string& line) const {
        int n = 0;
        for (const auto& l : engine::Log::lines()) n += l == line;
        return n;
    }

    // Plain pointers to components that live on objects of the runtime; the fixture does not own
    // them, and they stay null until SetUp() fills them.
    MainMenu* menu = nullptr;
    MapManager* maps = nullptr;
    LevelManager* levels = nullptr;
    PageMapManager* casual = nullptr;
    PageMapManager* mission = nullptr;
    PageMapManager* hostage = nullptr;
    PageCalsualControl* switcher = nullptr;
};

}  // namespace

TEST_F(PageTest, NineCasualLevelsMakeRowsOfFourFourAndOneWithStaggeredEntrances) {
    open(*casual);
    ASSERT_EQ(grid(*casual)->childCount(), 1u);
    EXPECT_EQ(rowSizes(*casual), (std::vector<size_t>{4, 4, 1}));
    EXPECT_EQ(tile(*casual, 2, 0)->getComponent<LevelItem>()->txt->text(), "9");
    // Tile i starts growing from half size after i * 0.03 s of unscaled time.
    std::vector<engine::GameObject*> tiles;
    // Tiles are gathered in level order: index 5 is row 1, column 1, and index 8 is row 2, column
    // 0.
    for (size_t i = 0; i < 9; ++i) tiles.push_back(tile(*casual, i / 4, i % 4));
    runtime.setTimeScale(0.f);  // the entrance runs on unscaled time
    // After step n, n * 0.03 s have passed. At step 3 tiles 0 and 1 must have grown and tiles 4 to
    // 8 must still be at half size. Tiles 2 and 3 are left out, because their start lies within a
    // frame of the boundary, where rounding or frame order could decide either way.
    for (int step = 1; step <= 9; ++step) {
        frame(0.03f);
        for (size_t i = 0; i < 9; ++i) {
            float scale = tiles[i]->transform().localScale().x;
            if (static_cast<int>(i) < step - 1) {
                EXPECT_GT(scale, 0.5f) << "tile " << i << " at step " << step;
            } else if (static_cast<int>(i) > step) {
                EXPECT_FLOAT_EQ(scale, 0.5f) << "tile " << i << " at step " << step;
            }
        }
    }
    // The last tile starts after 8 * 0.03 = 0.24 s, so half a second more lets its growth run to
    // the end.
    frame(0.5f);
    EXPECT_FLOAT_EQ(tiles[8]->transform().localScale().x, 1.f);
    runtime.setTimeScale(1.f);
}

TEST_F(PageTest, CasualTilesFollowTheStoredValues) {
    // The second argument is the value read when nothing is stored. For casual levels it is -1,
    // which means locked, while a stored 0 means open but not won.
    StoredKeys::levelRecord("nine_1", -1).set(3);
    StoredKeys::levelRecord("nine_2", -1).set(1);
    StoredKeys::levelRecord("nine_3", -1).set(0);
    // Agrees with the records above: 3 + 1 + 0 stars.
    StoredKeys::starCalsual().set(4);
    open(*casual);
    EXPECT_TRUE(starsShown(tile(*casual, 0, 0), "sprites/stars_3"));
    EXPECT_TRUE(starsShown(tile(*casual, 0, 1), "sprites/stars_1"));
    EXPECT_TRUE(starsHidden(tile(*casual, 0, 2)));  // open, not won
    EXPECT_TRUE(button(tile(*casual, 0, 2))->isInteractable());
    EXPECT_TRUE(starsHidden(tile(*casual, 0, 3)));  // never written: locked
    EXPECT_FALSE(button(tile(*casual, 0, 3))->isInteractable());
    // Three levels have a record of 0 or more; the fourth still reads -1 and does not count as
    // unlocked.
    EXPECT_EQ(Const::numberLV_Calsual_unlock_inMap, 3);
    // Done counts values above 0 only; the total covers every casual map.
    EXPECT_EQ(casual->currentLevelStat->text(), "2/9");
    EXPECT_EQ(casual->AllStar->text(), "4");

    // A locked tile cannot be pressed; an open one starts its level and leaves the page.
    button(tile(*casual, 0, 3))->click();
    // The level name must not have changed to the locked tile's level, and the page must still be
    // up: a refused press has no side effects.
    EXPECT_NE(levels->levelname, "nine_4");
    EXPECT_TRUE(casual->gameObject().activeSelf());
    button(tile(*casual, 0, 2))->click();
    EXPECT_EQ(levels->levelname, "nine_3");
    EXPECT_EQ(StoredKeys::currentLevel().get(), "nine_3");
    // The tap also tells the map manager which map is being played.
    ASSERT_TRUE(maps->thisMap);
    EXPECT_EQ(maps->thisMap->id, 1);
    EXPECT_FALSE(casual->gameObject().activeSelf());
}

TEST_F(PageTest, AnEmptyCasualMapShowsComingSoonAndADarkLockedIcon) {
    // Index 1 selects the second casual map, "soon", which has no levels.
    StoredKeys::calsualIndex().set(1);
    open(*casual);
    engine::GameObject* c = content(*casual);
    ASSERT_EQ(c->childCount(), 1u);
    // With a start position of 0, rfind can match only at the beginning, so this is a prefix test
    // that allows the instance a longer name than its template.
    EXPECT_EQ(c->child(0)->name().rfind("LevelRowComming", 0), 0u) << c->child(0)->name();
    EXPECT_EQ(Const::numberLV_Calsual_unlock_inMap, 0);
    engine::GameObject* panel = runtime.get(switcher->IconPanel);
    ASSERT_EQ(panel->childCount(), 2u);  // the icon, then its lock
    EXPECT_EQ(panel->child(0)->getComponent<engine::UiImage>()->color, engine::Color::fromBytes(32, 32, 32, 255));
    EXPECT_EQ(panel->child(1)->name().rfind("Lock", 0), 0u);
}

TEST_F(PageTest, TheSwitcherStopsAtBothEndsAndRebuildsForTheNewMap) {
    // An open first level makes the first map count as unlocked, which the last checks rely on
    // when the switcher comes back to it.
    StoredKeys::levelRecord("nine_1", -1).set(0);
    open(*casual);
    int updates = 0;
    // The observer is static and holds a reference to the local counter, so it must be removed
    // before this test returns. Adding the comparison result counts one for each matching event.
    EventManager::setTriggerObserver([&](std::string_view name, const EventParam&, const EventParam&) {
        updates += name == "UpdateStarUI";
    });
    // At either end the call leaves the index alone and sends no event, so the page is not rebuilt
    // for nothing.
    switcher->Previus();  // already the first
    EXPECT_EQ(updates, 0);
    switcher->Next();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(StoredKeys::calsualIndex().get(), 1);
    switcher->Next();  // already the last
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(switcher->index(), 1);
    // The event only asks for the rebuild; as in open(), it takes two frames until the new rows
    // are there.
    frame();
    frame();
    EXPECT_EQ(content(*casual)->childCount(), 1u);  // the coming-soon row of the second map
    engine::GameObject* panel = runtime.get(switcher->IconPanel);
    EXPECT_EQ(panel->childCount(), 2u);  // the old icon went; the new one is locked
    switcher->Previus();
    frame();
    frame();
    EXPECT_EQ(rowSizes(*casual), (std::vector<size_t>{4, 4, 1}));
    EXPECT_EQ(panel->childCount(), 1u);  // open again: no lock left behind
    EXPECT_EQ(panel->child(0)->getComponent<engine::UiImage>()->color, engine::Color::white());
    EventManager::setTriggerObserver(nullptr);
}

TEST_F(PageTest, MissionMapsAboveTheUnlockValueAreDarkAndInert) {
    // Only the level record is written, not the unlock value. Its default opens the first mission
    // map and leaves the second locked.
    StoredKeys::levelRecord("m202_2", 0).set(1);
    open(*mission);
    ASSERT_EQ(grid(*mission)->childCount(), 2u);
    // The label counts the groups from 1 and does not use the map's id, which is 203 here.
    EXPECT_EQ(grid(*mission)->child(1)->getComponent<LevelGroup>()->txt->text(), "Misson 2");
    engine::GameObject* openIcon = runtime.get(grid(*mission)->child(0)->getComponent<LevelGroup>()->iconPanel);
    engine::GameObject* lockedIcon = runtime.get(grid(*mission)->child(1)->getComponent<LevelGroup>()->iconPanel);
    EXPECT_EQ(openIcon->childCount(), 1u);
    ASSERT_EQ(lockedIcon->childCount(), 2u);
    EXPECT_EQ(lockedIcon->child(0)->getComponent<engine::UiImage>()->color, engine::Color::fromBytes(32, 32, 32, 255));
    // All four levels of a mission map sit in one row, so the first row is enough and i is the
    // level's place counted from 0.
    auto missionTile = [&](size_t group, size_t i) {
        engine::GameObject* g = grid(*mission)->child(group);
        return runtime.get(g->getComponent<LevelGroup>()->content)->child(0)->child(i);
    };
    EXPECT_TRUE(starsShown(missionTile(0, 1), "sprites/mission_done"));
    EXPECT_TRUE(starsHidden(missionTile(0, 0)));
    // One won level out of 4 + 4: the levels of the locked map count in the total too.
    EXPECT_EQ(mission->currentLevelStat->text(), "1/8");

    // A marker that no level bears, so any start of a level by the locked tile would show.
    levels->levelname = "before";
    EXPECT_FALSE(button(missionTile(1, 2))->isInteractable());
    button(missionTile(1, 2))->click();  // locked map: nothing happens
    EXPECT_EQ(levels->levelname, "before");
    button(missionTile(0, 3))->click();  // any tile of an open map starts its first level
    EXPECT_EQ(levels->levelname, "m202_1");
    // The whole map is handed over as a run of four levels, and unlike the casual page this one
    // does not hide itself.
    EXPECT_EQ(levels->MissonLevels.size(), 4u);
    EXPECT_TRUE(mission->gameObject().activeSelf());
}

TEST_F(PageTest, AThreeStarHostageLevelIsBlackAndStillPlays) {
    StoredKeys::levelRecord("h_1", 0).set(3);
    open(*hostage);
    // The hostage page has a single group, so rowSizes() covers all of it.
    EXPECT_EQ(rowSizes(*hostage), (std::vector<size_t>{3}));
    engine::GameObject* won = tile(*hostage, 0, 1);
    EXPECT_EQ(won->getComponent<engine::UiImage>()->sprite().name, "sprites/level_tile_black");
    // Tile 0 has no record. Here that reads as 0, so the tile is open and plain, where an
    // unwritten casual level would be locked.
    EXPECT_EQ(tile(*hostage, 0, 0)->getComponent<engine::UiImage>()->sprite().name, "sprites/level_tile");
    EXPECT_TRUE(starsHidden(tile(*hostage, 0, 0)));  // 0: open without stars
    button(won)->click();
    EXPECT_EQ(levels->levelname, "h_1");
    ASSERT_TRUE(maps->thisMap);
    EXPECT_EQ(maps->thisMap->id, 900);
}

TEST_F(PageTest, APageRebuildsOnlyWhenAskedAndNeverTwiceOver) {
    open(*casual);
    EXPECT_EQ(logCount("Load Calsual"), 1);
    // The load clears the flag; this is what makes the next showing keep the grid.
    EXPECT_FALSE(Const::NeedUpdateCalsual);
    // Hidden and shown again without progress: the grid is kept.
    casual->gameObject().setActive(false);
    open(*casual);
    EXPECT_EQ(logCount("Load Calsual"), 1);
    // Two requests in one frame: both run, the second finds the grid filled.
    EventManager::TriggerEvent("UpdateStarUI");
    EventManager::TriggerEvent("UpdateStarUI");
    frame();
    frame();
    // Two events lead to a single further load, and the grid still holds one group rather than two
    // copies of it.
    EXPECT_EQ(logCount("Load Calsual"), 1 + 1);
    EXPECT_EQ(grid(*casual)->childCount(), 1u);
    EXPECT_EQ(rowSizes(*casual), (std::vector<size_t>{4, 4, 1}));
    // A hidden page ignores the event; the flag set by a win rebuilds it when shown.
    casual->gameObject().setActive(false);
    EventManager::TriggerEvent("UpdateStarUI");
    frame();
    frame();
    // Still 2, since the event was sent while the page was hidden. It is not remembered either:
    // only the flag set below brings the third load.
    EXPECT_EQ(logCount("Load Calsual"), 2);
    Const::NeedUpdateCalsual = true;
    open(*casual);
    EXPECT_EQ(logCount("Load Calsual"), 3);
    // A load for the wrong page type adds nothing.
    const size_t before = grid(*mission)->childCount();
    mission->LoadCalsual(maps->listCalsual[0]);
    EXPECT_EQ(grid(*mission)->childCount(), before);
}
