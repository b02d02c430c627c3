#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/ServiceOverlay.h"
#include "engine/render/Camera.h"
#include "engine/store/Storage.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Const.h"
#include "game/core/StoredKeys.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSource.h"
#include "game/menus/MainMenu.h"
#include "tests/support/GameTestWorld.h"

namespace {

// The shipped main scene, headless, on a save store in a temporary folder.
class MenuPlayButtonsTest : public testsupport::GameTestWorld {
protected:
    void SetUp() override {
        startWorld();
        game::LevelSource::setLevelsFolder("");
        ASSERT_TRUE(openStore(game::Const::FILECOMMON));
        engine::Random::seed(5);
        addPlaySystems();
        runtime.addSystem<engine::LocalAdNetwork>({engine::FramePhase::Tweens});
        runtime.addSystem<engine::ServiceOverlay>({engine::FramePhase::Late});
        useSceneFiles();
        openMenu();
    }
    void TearDown() override {
        game::LevelManager::isActive = false;
        GameTestWorld::TearDown();
    }

    void openMenu() {
        ASSERT_TRUE(runtime.openScene("MainMenu"));
        frames(2);
        ASSERT_TRUE(game::MainMenu::instane());
    }
    void press(const char* path) {
        engine::GameObject* button = runtime.find(path);
        ASSERT_TRUE(button && button->activeInHierarchy()) << path;
        button->getComponent<engine::UiButton>()->click();
        frames(1);
    }
    bool menuShown() const {
        engine::GameObject* panel = runtime.get(game::MainMenu::instane()->menuPanel);
        return panel && panel->activeInHierarchy();
    }
    game::LevelManager& levels() const { return *game::MainMenu::instane()->levelManager.get(); }
};

// A play button that starts nothing leaves the menu up: before, it hid the menu and the
// player faced an empty screen with no button and no back key.
TEST_F(MenuPlayButtonsTest, APlayButtonThatStartsNoLevelLeavesTheMenuUp) {
    struct Case {
        const char* storedLevel;
        const char* button;
        bool plays;
    };
    const Case cases[] = {
        {"0", "/UICanvas/MenuPanel/BtnPlay", true},           // a fresh install: the first level
        {"city_2", "/UICanvas/MenuPanel/BtnPlay", true},      // continue
        {"spy_99", "/UICanvas/MenuPanel/BtnPlay", false},     // a stored level no map has (a map shortened since)
        {"-1", "/UICanvas/MenuPanel/BtnPlay", false},         // no next level at all
        {"0", "/UICanvas/MenuPanel/Modes/BtnSky", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " with " + c.storedLevel);
        game::StoredKeys::currentLevel().set(c.storedLevel);
        press(c.button);
        EXPECT_EQ(levels().LoadDone, c.plays);
        EXPECT_EQ(menuShown(), !c.plays);
        if (c.plays) press("/UICanvas/HUD/BtnBack");
        EXPECT_TRUE(menuShown());
    }
}

// The back key leaves a level through the loading scene; the static play flag must not
// follow into the new menu, where the menu's figure would shoot at every tap.
TEST_F(MenuPlayButtonsTest, ANewMainSceneStartsWithNoLevelInPlay) {
    game::StoredKeys::currentLevel().set("city_1");
    press("/UICanvas/MenuPanel/BtnPlay");
    frames(150);  // past the first level's title page
    ASSERT_TRUE(game::LevelManager::isActive);
    openMenu();
    EXPECT_FALSE(game::LevelManager::isActive);
    EXPECT_TRUE(menuShown());
}

// The advert banner stands over the bottom of the screen for as long as the app runs; the
// weapon button must stay clear of it, or no weapon can be chosen.
TEST_F(MenuPlayButtonsTest, TheWeaponButtonIsNotUnderTheBanner) {
    game::StoredKeys::currentLevel().set("city_1");
    press("/UICanvas/MenuPanel/BtnPlay");
    frames(150);  // past the first level's title page
    ASSERT_TRUE(runtime.find("/_Advert Banner")) << "the banner is up";
    engine::GameObject* weapon = runtime.find("/UICanvas/HUD/GunSelect");
    ASSERT_TRUE(weapon && weapon->activeInHierarchy());
    engine::UiRect* rect = weapon->getComponent<engine::UiRect>();
    const engine::WorldRect bounds = rect->worldRect();
    for (engine::Vec2 at : {rect->worldCenter(), bounds.min * 0.9f + bounds.max * 0.1f}) {
        engine::UiGraphic* top = engine::UiRaycaster::raycast(runtime, at);
        ASSERT_TRUE(top);
        EXPECT_EQ(top->gameObject().getComponentInParent<engine::UiButton>(), weapon->getComponent<engine::UiButton>())
            << "a tap there reaches " << top->gameObject().path();
    }
}

}  // namespace
