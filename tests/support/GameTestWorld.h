#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/EngineComponentTypes.h"
#include "engine/store/Storage.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameComponentTypes.h"
#include "tests/support/TempDir.h"

namespace testsupport {

// What every test of the game's own scenes stands on: every component type registered, the
// shipped templates as the current library, a real save store in a temporary folder, the
// scene files behind the runtime, and a tear-down that leaves no current store or library
// and the log echoing again. A fixture adds its own systems and objects, in the order it
// needs, after startWorld().
class GameTestWorld : public ::testing::Test {
protected:
    // A quiet, empty log, the shipped content, every component type and the library made current.
    void startWorld() {
        engine::Log::setEcho(false);
        engine::Log::clear();
        engine::Resources::useDefaultRoots();
        engine::EngineComponentTypes::registerAll(registry);
        game::GameComponentTypes::registerAll(registry);
        engine::TemplateLibrary::setCurrent(&library);
    }

    // Opens the save store at `file` inside the temporary folder and makes it current; a
    // store that will not open fails the test with its error.
    bool openStore(const std::filesystem::path& file) {
        if (!storage.open(dir.path() / file)) {
            ADD_FAILURE() << "the save store did not open: " << storage.error();
            return false;
        }
        engine::Storage::setCurrent(&storage);
        return true;
    }

    // What a level of the shipped scene plays on, headless: input, the UI, silent sound,
    // physics and tweens, in that order.
    void addPlaySystems() {
        runtime.addSystem<engine::InputSystem>({engine::FramePhase::Input});
        engine::UiSystem::install(runtime);
        runtime.addSystem<engine::AudioManager>({engine::FramePhase::Input}, std::make_unique<engine::SilentAudioBackend>());
        engine::PhysicsSystem::of(runtime);
        engine::TweenManager::of(runtime);
    }

    // Scenes opened by name come from the shipped scene files.
    void useSceneFiles() { runtime.setSceneProvider(&scenes); }

    void TearDown() override {
        engine::Storage::setCurrent(nullptr);
        engine::TemplateLibrary::setCurrent(nullptr);
        engine::Log::setEcho(true);
    }

    void frames(int n, float dt = 1.f / 60) {
        for (int i = 0; i < n; ++i) runtime.frame(dt);
    }
    void seconds(float s) { frames(static_cast<int>(std::lround(s * 60.f))); }

    TempDir dir;
    engine::Storage storage;
    engine::ComponentRegistry registry;
    engine::TemplateLibrary library{registry};
    engine::SceneLoader scenes{library};
    engine::Runtime runtime;  // last: its objects go before the stores they write to
};

}  // namespace testsupport
