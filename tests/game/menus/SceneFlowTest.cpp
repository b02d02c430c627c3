#include <gtest/gtest.h>

#include <set>

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/store/Storage.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/core/StoredKeys.h"
#include "game/menus/ReloadScene.h"
#include "game/menus/ScreenChanger.h"
#include "tests/support/GameTestWorld.h"

using namespace game;

namespace {

// The shipped scenes, loaded by name as the app does, over a real save store.
class SceneFlow : public testsupport::GameTestWorld {
protected:
    void SetUp() override {
        startWorld();
        ASSERT_TRUE(openStore("temp3.es3"));
        engine::TweenManager::of(runtime);
        engine::UiSystem::install(runtime);
        useSceneFiles();
    }
};

struct Pictures : ::testing::Test {
    // The sprites shown at each whole second, starting with the first frame.
    std::vector<std::string> run(std::vector<std::string> sprites, int seconds) {
        engine::Runtime runtime;
        auto& object = runtime.createObject("Picture");
        object.addComponent<engine::UiRect>();
        auto& image = object.addComponent<engine::UiImage>();
        auto& changer = object.addComponent<ScreenChanger>();
        changer.img = &image;
        for (size_t i = 0; i < sprites.size(); ++i)
            changer.list.push_back({engine::SpriteRef{sprites[i]}, 100.f + static_cast<float>(i), 50.f});
        // Sampled mid-second: the change falls on the frame where a whole second is reached.
        std::vector<std::string> shown;
        for (int s = 0; s < seconds; ++s) {
            for (int f = 0; f < 60; ++f) {
                runtime.frame(1.f / 60);
                if (f == 30) shown.push_back(image.sprite().name);
            }
            EXPECT_EQ(object.getComponent<engine::UiRect>()->size().x, 100.f + static_cast<float>(changer.index()));
        }
        return shown;
    }
};

}  // namespace

TEST_F(SceneFlow, WithNothingStoredTheLoadingSceneOpensTheMainMenu) {
    ASSERT_TRUE(runtime.openScene("LoadingScreen"));
    frames(1);
    EXPECT_EQ(StoredKeys::sceneNext().get(), "MainMenu");
    frames(10);
    EXPECT_EQ(runtime.sceneName(), "MainMenu");
    EXPECT_TRUE(runtime.find("UICanvas/PageCalsual") || runtime.find("MainMenu"));
    EXPECT_EQ(StoredKeys::sceneNext().get(), "MainMenu");
    EXPECT_TRUE(StoredKeys::sceneNext().exists());
}

TEST_F(SceneFlow, AStoredSceneIsOpenedOnceThenTheMainMenuAgain) {
    StoredKeys::sceneNext().set("LoadingScreen");
    runtime.setTimeScale(0.f);  // a loading started from a paused game
    ASSERT_TRUE(runtime.openScene("LoadingScreen"));
    frames(1);
    EXPECT_EQ(runtime.timeScale(), 1.f);
    EXPECT_EQ(StoredKeys::sceneNext().get(), "MainMenu");
    frames(10);
    EXPECT_EQ(runtime.sceneName(), "MainMenu");  // loading itself again read "MainMenu" the second time
}

TEST_F(SceneFlow, TheReloadButtonReloadsTheFirstScene) {
    ASSERT_TRUE(runtime.openScene("LoadingScreen"));
    frames(10);
    ASSERT_EQ(runtime.sceneName(), "MainMenu");
    auto& object = runtime.createObject("Reload");
    object.addComponent<engine::UiRect>();
    auto& button = object.addComponent<engine::UiButton>();
    object.addComponent<ReloadScene>();
    frames(1);
    button.click();
    frames(1);
    EXPECT_EQ(runtime.sceneName(), "LoadingScreen");
    frames(10);
    EXPECT_EQ(runtime.sceneName(), "MainMenu");
}

TEST_F(Pictures, OneEntryShowsItEverySecondAndTwoAlternate) {
    engine::Random::seed(7);
    EXPECT_EQ(run({"sprites/a"}, 3), (std::vector<std::string>{"sprites/a", "sprites/a", "sprites/a"}));
    // Five draws that all hit the current picture are rare; over a few seeds they never show.
    for (uint64_t seed : {1u, 2u, 3u}) {
        engine::Random::seed(seed);
        auto shown = run({"sprites/a", "sprites/b"}, 6);
        for (size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]) << "seed " << seed << " second " << i;
    }
}
