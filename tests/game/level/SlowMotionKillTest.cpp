/*
 * Checks when SlowMotionKill lowers the runtime's time scale and how the scale returns to normal.
 * Most tests call lastKill directly and step the runtime in real time; the last one goes through
 * LevelManager::EnemyKilled. The effect depends on a static permission, a stored setting and the
 * time scale at that moment, so the fixture prepares storage and permission before the component
 * is created.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/Storage.h"
#include "game/core/StoredKeys.h"
#include "game/level/LevelManager.h"
#include "game/level/SlowMotionKill.h"
#include "tests/support/TempDir.h"

using game::SlowMotionKill;

namespace {

// The storage file lies in the temporary directory, which is declared first and so is removed
// last, after the storage object is gone.
class SlowMotionKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        ASSERT_TRUE(storage.open(dir.path() / "temp3.es3"));
        engine::Storage::setCurrent(&storage);
        // A static flag shared by the whole test program; TearDown sets it back to false.
        SlowMotionKill::allowedInThisRun = true;
        slow = &runtime.createObject("LevelManager").addComponent<SlowMotionKill>();
        // One frame runs before a test begins, so the component has its first frame behind it when
        // lastKill is called.
        runtime.frame(1.f / 60.f);
    }
    void TearDown() override {
        SlowMotionKill::allowedInThisRun = false;
        // The current storage is a plain pointer to a fixture member, so it is cleared before that
        // member is destroyed.
        engine::Storage::setCurrent(nullptr);
    }
    // Counts the time passed to frame(), not the scaled game time, so the loop is just as long
    // while the game runs slow.
    void runRealSeconds(float seconds) {
        for (float t = 0.f; t < seconds; t += 1.f / 60.f) runtime.frame(1.f / 60.f);
    }

    testsupport::TempDir dir;
    engine::Storage storage;
    engine::Runtime runtime;
    SlowMotionKill* slow = nullptr;
};

TEST_F(SlowMotionKillTest, TheLastKillRunsSlowForAboutASecondOfRealTime) {
    slow->lastKill();
    EXPECT_FLOAT_EQ(runtime.timeScale(), SlowMotionKill::kTimeScale);
    runRealSeconds(0.9f);
    EXPECT_FLOAT_EQ(runtime.timeScale(), SlowMotionKill::kTimeScale);
    // Together with the 0.9 seconds before it this makes 1.1, so the end of the effect has to fall
    // between the two checks.
    runRealSeconds(0.2f);
    EXPECT_FLOAT_EQ(runtime.timeScale(), 1.f);
    EXPECT_FALSE(slow->running());
}

// Each case removes a single condition and leaves the others met, so a failure points to the one
// that was ignored. For the paused game the scale has to stay 0, as slowing it would set the game
// going again.
TEST_F(SlowMotionKillTest, NothingSlowsWhenTheSettingOrTheRunSaysNo) {
    struct Case {
        const char* what;
        bool allowed;
        int setting;
        float scaleBefore;
    };
    for (const Case& c : {Case{"headless run", false, 1, 1.f}, Case{"setting off", true, 0, 1.f},
                          Case{"a dialog paused the game", true, 1, 0.f}}) {
        SCOPED_TRACE(c.what);
        SlowMotionKill::allowedInThisRun = c.allowed;
        game::StoredKeys::slowMotion().set(c.setting);
        runtime.setTimeScale(c.scaleBefore);
        slow->lastKill();
        EXPECT_FLOAT_EQ(runtime.timeScale(), c.scaleBefore);
        EXPECT_FALSE(slow->running());
    }
}

TEST_F(SlowMotionKillTest, APauseDuringTheSlowMotionIsKept) {
    slow->lastKill();
    runRealSeconds(0.3f);
    runtime.setTimeScale(0.f);  // a dialog pauses the game
    // By now 1.3 seconds have passed and the effect is over, but it must not put the scale back to
    // 1 over the dialog's pause.
    runRealSeconds(1.f);
    EXPECT_FLOAT_EQ(runtime.timeScale(), 0.f);
    EXPECT_FALSE(slow->running());
}

TEST_F(SlowMotionKillTest, LeavingTheLevelMidwayGivesNormalSpeedBack) {
    slow->lastKill();
    // No frame runs between this and the check, so deactivating the object has to restore the
    // speed at once.
    slow->gameObject().setActive(false);
    EXPECT_FLOAT_EQ(runtime.timeScale(), 1.f);
}

// The level manager asks for it when the count of enemies reaches zero in a level still
// being played; not for an earlier kill, not after the player died, not in Sky Defend.
TEST_F(SlowMotionKillTest, TheLevelManagerSlowsOnlyTheLastKillOfALiveLevel) {
    struct Case {
        const char* what;
        int enemies;
        bool playerDie;
        const char* level;
        bool slows;
    };
    for (const Case& c : {Case{"the last enemy", 1, false, "city_4", true}, Case{"one of two", 2, false, "city_4", false},
                          Case{"the player is dead", 1, true, "city_4", false},
                          Case{"Sky Defend", 1, false, "sky", false}}) {
        SCOPED_TRACE(c.what);
        // A case that slowed the game leaves the scale low, so each case starts again from normal
        // speed.
        runtime.setTimeScale(1.f);
        engine::GameObject& holder = runtime.createObject("LevelManager");
        auto& levels = holder.addComponent<game::LevelManager>();
        // The manager gets its first frame before the fields are filled in, so nothing it sets up
        // then can replace the values of the case.
        runtime.frame(1.f / 60.f);
        levels.LoadDone = true;
        levels.totalEnemy = c.enemies;
        levels.playerDie = c.playerDie;
        levels.levelname = c.level;
        // One kill takes the count from 1 to 0 in the first case and from 2 to 1 in the second;
        // only reaching zero may slow the game.
        levels.EnemyKilled(nullptr, std::string("BULLET"), std::nullopt);
        EXPECT_FLOAT_EQ(runtime.timeScale(), c.slows ? SlowMotionKill::kTimeScale : 1.f);
        runtime.destroyNow(holder);
    }
}

}  // namespace
