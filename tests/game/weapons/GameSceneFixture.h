/*
 * Boots the game's main menu scene inside a Google Test fixture, then drives it by simulated
 * pointer input and hand-stepped frames. SetUp() installs the process-wide services first, then
 * the runtime's systems, and opens the scene last. A test then usually goes through playCasual(),
 * waitUntilActive() and tap(), and reads the outcome from the level manager, the audio record or
 * the retry panel. Time moves only through frames(), so nothing happens between two calls that
 * don't step. A subclass with its own SetUp() must call this one before touching the runtime, menu
 * or levels.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/platform/EngineComponentTypes.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/ServiceOverlay.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/Storage.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Const.h"
#include "game/core/EventManager.h"
#include "game/core/GameComponentTypes.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSource.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MapManager.h"
#include "game/results/ResetPanelManager.h"
#include "game/weapons/Weapon1.h"
#include "tests/support/TempDir.h"

namespace weapontest {

// The shipped main scene, run in this process as a headless game run builds it: the
// systems of the game, the save store in a temp folder, fixed 1/60 s frames. Levels start
// as the menu's buttons start them; the finger is pushed in world points.
class GameScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        engine::Log::setEcho(false);
        engine::Log::clear();
        engine::Resources::useDefaultRoots();
        game::LevelSource::setLevelsFolder("");
        engine::EngineComponentTypes::registerAll(registry);
        game::GameComponentTypes::registerAll(registry);
        ASSERT_TRUE(storage.open(dataDir.path() / "temp3.es3")) << storage.error();
        engine::Storage::setCurrent(&storage);
        // A fixed seed makes the engine's random draws start from the same state in each test.
        engine::Random::seed(7);

        runtime = std::make_unique<engine::Runtime>();
        input = &runtime->addSystem<engine::InputSystem>({engine::FramePhase::Input});
        engine::UiSystem::install(*runtime);
        auto& render =
            runtime->addSystem<engine::RenderSystem>({engine::FramePhase::Late, engine::FramePhase::Render});
        render.setDevice(engine::OffscreenDevice::create(540, 960));
        render.setDrawEveryFrame(false);
        auto& adverts = runtime->addSystem<engine::LocalAdNetwork>({engine::FramePhase::Tweens});
        adverts.settings().closeVideoWhenWatched = true;
        runtime->addSystem<engine::ServiceOverlay>({engine::FramePhase::Late});
        audio = &runtime->addSystem<engine::AudioManager>({engine::FramePhase::Input}, nullptr);
        engine::TemplateLibrary::setCurrent(&library);
        scenes = std::make_unique<engine::SceneLoader>(library);
        runtime->setSceneProvider(scenes.get());
        ASSERT_TRUE(runtime->openScene("MainMenu"));
        // The menu singleton is looked up only after the scene has run two frames; the level
        // manager is then reached through it.
        frames(2);
        menu = game::MainMenu::instane();
        ASSERT_TRUE(menu);
        levels = menu->levelManager.get();
        ASSERT_TRUE(levels);
    }
    // Google Test runs this even when an ASSERT in SetUp() failed, so the runtime may still be
    // null here. It goes first, while the library and storage are still current for anything torn
    // down with it. The flags and current pointers are static and would otherwise carry over into
    // the next test in the process.
    void TearDown() override {
        runtime.reset();
        game::LevelManager::isActive = false;
        game::Const::DialogShowing = false;
        engine::TemplateLibrary::setCurrent(nullptr);
        engine::Storage::setCurrent(nullptr);
        engine::Log::setEcho(true);
    }

    // As a level page's button: the level's map becomes current, then Play.
    void playCasual(const std::string& name) {
        if (engine::GameObject* panel = runtime->find("/UICanvas/MenuPanel")) panel->setActive(false);
        game::MapManager* maps = menu->mapManager.get();
        maps->thisMap = maps->FindMap(name);
        // A failed ASSERT leaves only this helper: Play() is skipped, but the calling test carries
        // on.
        ASSERT_TRUE(maps->thisMap) << name;
        levels->levelname = name;
        levels->Play();
    }
    // Frames until play is open (the level's 0.3 s activation), at most one second.
    // A map's first level waits out its title page first.
    void waitUntilActive() {
        // Gives up silently after 240 frames, 4 seconds of game time, so callers must check
        // isActive themselves. If it is already true, no frame is run.
        for (int i = 0; i < 240 && !game::LevelManager::isActive; ++i) frames(1);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime->frame(kFrame);
    }
    // Adding 0.5 rounds to the nearest whole frame, as the cast alone would truncate: 0.26 s is
    // 15.6 frames and runs 16.
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

    // The finger, in world points through the main camera.
    void pointer(engine::PointerEvent::Kind kind, engine::Vec2 world) {
        engine::Camera* camera = engine::Camera::main();
        ASSERT_TRUE(camera);
        // The event is only queued; a frame has to follow for the game to react, as in tap().
        input->pushPointer({kind, camera->worldToScreen(world)});
    }
    // Down on one frame, up on the next, at the same point.
    void tap(engine::Vec2 world) {
        pointer(engine::PointerEvent::Kind::Down, world);
        frames(1);
        pointer(engine::PointerEvent::Kind::Up, world);
        frames(1);
    }

    game::Weapon1* weapon() const {
        // Null when no weapon exists. Fetch it again after a replay, as LevelPlayTest does after
        // each Play(), rather than keeping the old pointer.
        auto all = runtime->findObjectsOfType<game::Weapon1>();
        return all.empty() ? nullptr : all.front();
    }
    bool retryShowing() const {
        // Looked up through a handle, so a missing panel object reads as not showing.
        engine::GameObject* o = runtime->get(levels->ResetPanelManager);
        auto* panel = o ? o->getComponent<game::ResetPanelManager>() : nullptr;
        return panel && panel->isShowing();
    }
    std::vector<std::string> sounds() const {
        std::vector<std::string> out;
        for (const auto& p : audio->played()) out.push_back(p.name);
        return out;
    }

    // Declaration order matters: the library is built on the registry, and members are destroyed
    // in reverse, so the runtime and scene loader go before the library, registry, storage and
    // temp folder they depend on.
    testsupport::TempDir dataDir;
    engine::Storage storage;
    engine::ComponentRegistry registry;
    engine::TemplateLibrary library{registry};
    std::unique_ptr<engine::SceneLoader> scenes;
    std::unique_ptr<engine::Runtime> runtime;
    // These four are borrowed from the runtime and its scene, and dangle once TearDown() has reset
    // it.
    engine::InputSystem* input = nullptr;
    engine::AudioManager* audio = nullptr;
    game::MainMenu* menu = nullptr;
    game::LevelManager* levels = nullptr;
};

}  // namespace weapontest
