#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <unordered_set>
#include <string>

#include "engine/assets/Instantiator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/store/Storage.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/characters/Enemy.h"
#include "game/core/Const.h"
#include "game/core/EventManager.h"
#include "game/gadgets/Planes.h"
#include "game/gadgets/SkyCounter.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSource.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MapManager.h"
#include "game/results/DialogSkyComplete.h"
#include "game/results/ResetPanelManager.h"
#include "game/weapons/Bullet.h"
#include "tests/support/GameTestWorld.h"

namespace {

// The shipped main scene, headless, with the save store in a temporary folder.
class SkyDefendTest : public testsupport::GameTestWorld {
protected:
    void SetUp() override {
        startWorld();
        game::LevelSource::setLevelsFolder("");
        ASSERT_TRUE(openStore(game::Const::FILECOMMON));
        engine::Random::seed(5);
        addPlaySystems();
        useSceneFiles();
        ASSERT_TRUE(runtime.openScene("MainMenu"));
        frames(2);
        menu = game::MainMenu::instane();
        ASSERT_TRUE(menu);
        levels = menu->levelManager.get();
        maps = menu->mapManager.get();
        ASSERT_TRUE(levels && maps);
    }
    void TearDown() override {
        game::LevelManager::isActive = false;
        GameTestWorld::TearDown();
    }

    // The menu's Sky Defend button, pressed on the menu as it opens (no map chosen yet).
    void playSky() {
        engine::GameObject* button = runtime.find("/UICanvas/MenuPanel/Modes/BtnSky");
        ASSERT_TRUE(button);
        button->getComponent<engine::UiButton>()->click();
    }
    template <typename F>
    int framesUntil(F condition, int limit = 240) {
        for (int i = 1; i <= limit; ++i) {
            runtime.frame(1.f / 60);
            if (condition()) return i;
        }
        return -1;
    }
    std::vector<engine::GameObject*> parachuters() const {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* e : runtime.findAllWithTag("Evil"))
            if (e->name().find("EnemyParachute") != std::string::npos) out.push_back(e);
        return out;
    }
    engine::GameObject* skip() const {
        auto* panel = runtime.findObjectOfType<game::ResetPanelManager>(true);
        return panel ? runtime.get(panel->btnSkip) : nullptr;
    }
    std::string counterText() const {
        auto* counter = runtime.findObjectOfType<game::SkyCounter>(true);
        return counter && counter->text ? counter->text->text() : "?";
    }

    game::MainMenu* menu = nullptr;
    game::LevelManager* levels = nullptr;
    game::MapManager* maps = nullptr;
};

}  // namespace

// From the menu entry: one parachuting enemy a second at a whole x from -5 to 4 at the
// spawner's height, sinking slowly; an unhit one is gone 12 s after it came, unreported.
TEST_F(SkyDefendTest, EnemiesComeDownOneASecondWhileShotsRemain) {
    playSky();
    ASSERT_EQ(levels->levelname, "sky");
    ASSERT_GT(levels->NumberOfMoves, 0);
    auto* spawner = runtime.findObjectOfType<game::Planes>();
    ASSERT_TRUE(spawner);
    const float top = spawner->transform().position().y;
    frames(1);
    auto first = parachuters();
    ASSERT_EQ(first.size(), 1u);  // the first at once
    const engine::ObjectHandle firstH = first.front()->handle();
    auto* firstEnemy = first.front()->getComponent<game::Enemy>();

    std::unordered_set<engine::ObjectHandle> seen;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        for (engine::GameObject* e : parachuters())
            if (seen.insert(e->handle()).second) {
                const float x = e->transform().position().x;
                EXPECT_EQ(x, std::floor(x));
                EXPECT_GE(x, -5.f);
                EXPECT_LE(x, 4.f);
                EXPECT_NEAR(e->transform().position().y, top, 0.1f);
            }
        frames(1);
    }
    EXPECT_EQ(seen.size(), 5u);  // at 0, 1, 2, 3 and 4 s
    // Parachutes sink slowly: after 4 s the first has come down by less than a tenth of a
    // free fall (7.8 units at gravity 0.1, 78 in a free fall).
    const float sunk = top - runtime.get(firstH)->find("Body")->transform().position().y;
    EXPECT_GT(sunk, 1.f);
    EXPECT_LT(sunk, 9.f);

    // Gone 12 s after it came, without a death.
    int frame = 4 * 60 + 1;
    while (runtime.get(firstH) && frame < 14 * 60) {
        EXPECT_FALSE(firstEnemy->isDie);
        frames(1);
        ++frame;
    }
    EXPECT_NEAR(frame, 12 * 60, 2);
}

// Over a long run every whole x from -5 to 4 comes up, and 5 never does.
TEST_F(SkyDefendTest, SpawnPlacesCoverMinusFiveToFourAndNeverFive) {
    playSky();
    auto* spawner = runtime.findObjectOfType<game::Planes>();
    ASSERT_TRUE(spawner);
    // A light stand-in for the enemy, so many spawns stay cheap.
    spawner->emeny = {"templates/gadgets/AlarmLight", library.load("templates/gadgets/AlarmLight")};
    ASSERT_TRUE(spawner->emeny.valid());
    std::set<int> xs;
    for (int s = 0; s < 150; ++s) {
        frames(60);
        engine::GameObject* group = runtime.find("Objects");
        std::vector<engine::ObjectHandle> kids = group->childHandles();
        for (auto h : kids)
            if (engine::GameObject* o = runtime.get(h); o && o->name().find("AlarmLight") != std::string::npos) {
                const float x = o->transform().position().x;
                EXPECT_EQ(x, std::floor(x));
                xs.insert(static_cast<int>(x));
                runtime.destroyNow(*o);
            }
    }
    EXPECT_EQ(xs, (std::set<int>{-5, -4, -3, -2, -1, 0, 1, 2, 3, 4}));
}

// The counter on the level screen counts headshots, bullets and bombs, not knocks, and
// starts again from 0 with every run of the level.
TEST_F(SkyDefendTest, TheCounterCountsShotsAndBlastsButNotKnocks) {
    auto* counter = runtime.findObjectOfType<game::SkyCounter>(true);
    ASSERT_TRUE(counter);
    EXPECT_FALSE(counter->gameObject().activeInHierarchy());  // only in Sky Defend
    playSky();
    EXPECT_TRUE(counter->gameObject().activeInHierarchy());
    EXPECT_EQ(counterText(), "0");
    for (const char* cause : {"HEADSHOT", "COLLIDER", "BULLET", "BOMB", "COLLIDER"})
        game::EventManager::TriggerEvent("EnemyKilled", nullptr, std::string(cause));
    EXPECT_EQ(counter->totalKill, 3);
    EXPECT_EQ(counterText(), "3");
    levels->Play();  // the retry button
    EXPECT_EQ(counterText(), "0");
    levels->Back();
    EXPECT_FALSE(counter->gameObject().activeInHierarchy());
    game::EventManager::TriggerEvent("EnemyKilled", nullptr, std::string("HEADSHOT"));
    EXPECT_EQ(counter->totalKill, 0);  // hidden, it does not count
}

// The last shot stops the spawning at once; the result dialog waits for the last bullet.
TEST_F(SkyDefendTest, TheLastShotStopsSpawningAndTheDialogWaitsForTheLastBullet) {
    playSky();
    seconds(1.5f);
    const size_t before = parachuters().size();
    engine::GameObject& bullet = runtime.createObject("Bullet (Copy)");
    bullet.setTag("bullet");
    levels->NumberOfMoves = 0;
    seconds(3.f);
    EXPECT_EQ(parachuters().size(), before);
    EXPECT_EQ(runtime.findObjectOfType<game::DialogSkyComplete>(), nullptr);
    runtime.destroy(bullet);
    frames(3);
    EXPECT_NE(runtime.findObjectOfType<game::DialogSkyComplete>(), nullptr);
    frames(30);
    EXPECT_EQ(runtime.findObjectsOfType<game::DialogSkyComplete>().size(), 1u);  // once
}

// The retry panel never offers a skip in Sky Defend, though a casual map is current; in a
// casual level it does. In Sky Defend the player is shot by its own ricochet off a wall.
TEST_F(SkyDefendTest, ThePlayerShotInSkyDefendGetsNoSkipButton) {
    playSky();
    seconds(0.5f);
    engine::GameObject* player = runtime.findWithTag("Player");
    ASSERT_TRUE(player);
    const engine::Vec3 chest = player->find("Body")->transform().position();
    engine::GameObject& wall = runtime.createObject("Wall");
    wall.setTag("Wall");
    // Far enough for the bullet to be armed when it comes back (0.1 s at 75 units a second).
    const float inward = chest.x > 0.f ? -1.f : 1.f;
    wall.transform().setPosition({chest.x + 8.5f * inward, chest.y, 0.f});
    wall.addComponent<engine::BoxCollider2D>().setSize({3.f, 3.f});
    auto def = library.load("Bullet");
    ASSERT_TRUE(def);
    engine::Instantiator::Placement at;
    // Fired from the chest (the shooter is safe for 0.1 s), so that on the way back one of
    // its 1.25-unit steps lands on the chest again.
    at.position = chest;
    auto* bullet = engine::Instantiator::instantiate(runtime, *def, nullptr, at)->getComponent<game::Bullet>();
    bullet->setMovingDir({inward, 0.f});
    bullet->NumberOfLive = 6;
    ASSERT_GT(framesUntil([&] { return levels->playerDie; }, 30), 0);
    EXPECT_EQ(bullet->NumberOfLive, 5);  // one reflection, off the wall
    frames(2);
    auto* panel = runtime.findObjectOfType<game::ResetPanelManager>(true);
    ASSERT_TRUE(panel && panel->isShowing());
    ASSERT_TRUE(skip());
    EXPECT_FALSE(skip()->activeSelf());

    maps->thisMap = maps->listCalsual.front();
    levels->levelname = "city_1";
    levels->Play();
    seconds(0.5f);
    game::EventManager::TriggerEvent("PlayerKilled");
    frames(2);
    EXPECT_TRUE(panel->isShowing());
    EXPECT_TRUE(skip()->activeSelf());
}
