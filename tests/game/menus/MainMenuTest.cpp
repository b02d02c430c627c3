/*
 * Builds a small main menu scene over a store on disk and checks that its marker, labels, button
 * and sound follow the stored values. A call to start() stands for one launch of the game: it
 * replaces the runtime while the store stays open, so a second call sees what the first one saved.
 * After a launch, tests change a key first and trigger the matching event second. Delays are
 * measured in frames of 1/60 second.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioManager.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/Storage.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiText.h"
#include "game/core/EventManager.h"
#include "game/core/Const.h"
#include "game/core/StoredKeys.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MapManager.h"
#include "tests/support/TempDir.h"

using namespace game;

namespace {

class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        // A fatal failure here keeps the test body from running without a store.
        ASSERT_TRUE(storage.open(dir.path() / "temp3.es3"));
        engine::Storage::setCurrent(&storage);
    }
    void TearDown() override {
        // The current store is a member of this fixture, so the shared pointer is cleared before
        // the member is destroyed.
        engine::Storage::setCurrent(nullptr);
        engine::Log::setEcho(true);
    }
    // A fresh main scene with `casualLevels` levels in one casual map.
    void start(int casualLevels) {
        // Assigning destroys the previous runtime, so pointers a test took from an earlier start()
        // are stale; the members are set again below.
        runtime = std::make_unique<engine::Runtime>();
        audio = &runtime->addSystem<engine::AudioManager>({engine::FramePhase::Input},
                                                           std::make_unique<engine::SilentAudioBackend>());
        engine::TweenManager::of(*runtime);
        runtime->createObject("Events").addComponent<EventManager>();
        runtime->beginBuild();
        auto& obj = runtime->createObject("MainMenu");
        menu = &obj.addComponent<MainMenu>();
        auto& maps = obj.addComponent<MapManager>();
        Map city;
        city.LevelGroupName = "city";
        city.LevelNumber = casualLevels;
        maps.listCalsual = {city};
        menu->mapManager = &maps;
        marker = &runtime->createObject("NewCalsual", &obj);
        // Starts hidden, so an active marker can only have been switched on during the launch.
        marker->setActive(false);
        menu->newCalsualNotifi = marker->handle();
        hostageButton = &runtime->createObject("BtnHostage", &obj);
        hostageButton->setActive(false);
        menu->btnMenuHostage = hostageButton->handle();
        auto& label = runtime->createObject("Stars", &obj).addComponent<engine::UiText>();
        menu->starCalsual = &label;
        runtime->endBuild(obj);
        // The tests read the menu after this first frame, with all references set before
        // endBuild().
        runtime->frame(1.f / 60);
    }
    // Declared before the store, so the store is destroyed while its folder still exists.
    testsupport::TempDir dir;
    engine::Storage storage;
    std::unique_ptr<engine::Runtime> runtime;
    engine::AudioManager* audio = nullptr;
    MainMenu* menu = nullptr;
    engine::GameObject* marker = nullptr;
    engine::GameObject* hostageButton = nullptr;
};

}  // namespace

TEST_F(MainMenuTest, NewLevelsShowAMarkerOnlyAgainstAnEarlierBaseline) {
    start(5);
    EXPECT_FALSE(marker->activeSelf());  // the first start records the baseline
    EXPECT_EQ(StoredKeys::totalCalsual().get(), 5);
    start(8);
    EXPECT_TRUE(marker->activeSelf());
    menu->HideCalsualNotifi();
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(StoredKeys::totalCalsual().get(), 8);
    // 6 is above the first baseline of 5 but below 8, so a marker here would mean that the
    // baseline had not moved.
    start(6);  // fewer than the baseline: nothing new
    EXPECT_FALSE(marker->activeSelf());
}

TEST_F(MainMenuTest, LabelsHostageButtonAndSoundFollowTheStores) {
    StoredKeys::starCalsual().set(17);
    // The button's limit lies between 15 and 16: the stored 15 keeps it hidden, 16 shows it.
    StoredKeys::totalHostage().set(15);
    StoredKeys::music().set(0);
    start(3);
    EXPECT_EQ(menu->starCalsual->text(), "17");
    EXPECT_FALSE(hostageButton->activeSelf());
    EXPECT_TRUE(audio->muted());
    StoredKeys::totalHostage().set(16);
    EventManager::TriggerEvent("UpdateHostageUI");
    EXPECT_TRUE(hostageButton->activeSelf());
    StoredKeys::starCalsual().set(20);
    EventManager::TriggerEvent("UpdateStarUI");
    EXPECT_EQ(menu->starCalsual->text(), "20");
}

TEST_F(MainMenuTest, DialogCloseLiftsTheShootingBlockHalfASecondLater) {
    start(3);
    Const::DialogShowing = true;
    EventManager::TriggerEvent("DialogClose");
    // 25 frames are about 0.42 s, and the 10 further ones make 0.58 s. The half second falls
    // between, five frames from either check, so rounding of the frame time does not matter.
    for (int i = 0; i < 25; ++i) runtime->frame(1.f / 60);
    EXPECT_TRUE(Const::DialogShowing);
    for (int i = 0; i < 10; ++i) runtime->frame(1.f / 60);
    EXPECT_FALSE(Const::DialogShowing);
}
