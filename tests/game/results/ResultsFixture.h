/*
 * Builds a small working game world for tests of the result dialogs, with helpers to start a
 * level, open a template and read back what happened. SetUp prepares the static services and level
 * files first, then the systems, the camera and the canvas, and last the menu and the level
 * manager as one linked build, followed by a frame. The raw pointers it leaves in the fixture
 * refer to things the runtime holds, so they are good only as long as those live. Trigger names
 * collect in a list through a static observer, which TearDown removes again.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Instantiator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateDef.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/LocalLeaderboard.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/Storage.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/characters/Enemy.h"
#include "game/core/EventManager.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSource.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MapManager.h"
#include "tests/support/GameTestWorld.h"

namespace resultstest {

// The main scene as the result dialogs meet it: a camera and the "UICanvas", the event
// bus, the main menu with a catalogue of one casual map ("c_1", "c_2") and the level
// manager (named "LevelManager"), the shipped dialog templates, a real save store in a
// temporary folder, and the level files c_1, c_2 and sky (empty levels of 3 shots). With
// a frame size the scene also draws offscreen.
class ResultsScene : public testsupport::GameTestWorld {
protected:
    // The offscreen device and the camera must be given the same size, so both take it from here.
    static constexpr int kFrameWidth = 540;
    static constexpr int kFrameHeight = 960;

    // SetUp asks this twice, once for the render system and once for the camera's pixel size, so
    // an override has to give the same answer both times.
    virtual bool drawsFrames() const { return false; }

    void SetUp() override {
        startWorld();
        // A failed assertion leaves only this function and the pointers below stay null; a derived
        // SetUp that calls this one goes on running unless it checks for the failure.
        ASSERT_TRUE(openStore(std::filesystem::path("data") / "temp3.es3"));
        // The folder must exist before the files are written, because std::ofstream creates no
        // folders and would fail without a word.
        std::filesystem::create_directories(dir.path() / "levels");
        // The stream is a temporary that closes at the end of its statement, so a level file is
        // complete on disk before anything can load it.
        for (const char* name : {"c_1", "c_2", "sky"})
            std::ofstream(dir.path() / "levels" / (std::string(name) + ".json"))
                << "{\"LevelName\": \"" << name << "\", \"NumberOfMoves\": 3, \"NumberOfBest\": 1, \"ListObjectData\": []}";
        game::LevelSource::setLevelsFolder((dir.path() / "levels").string());
        // The leaderboard is a singleton that outlives a test. Reset comes first to drop what an
        // earlier test left; after the sign-in it would undo it.
        engine::LocalLeaderboard::instance().reset();
        engine::LocalLeaderboard::instance().signIn();
        // Installed before the game objects exist, so triggers fired while they are built are
        // recorded too. The lambda holds this fixture's address and therefore must not outlive it.
        game::EventManager::setTriggerObserver(
            [this](std::string_view name, const game::EventParam&, const game::EventParam&) {
                // The name arrives as a view, so it is copied into a string of its own.
                events.emplace_back(name);
            });

        runtime.addSystem<engine::InputSystem>({engine::FramePhase::Input});
        engine::UiSystem::install(runtime);
        if (drawsFrames()) {
            render = &runtime.addSystem<engine::RenderSystem>({engine::FramePhase::Late, engine::FramePhase::Render},
                                                              engine::OffscreenDevice::create(kFrameWidth, kFrameHeight));
            // Ordinary frames pass without drawing; a test asks for a picture when it needs one.
            render->setDrawEveryFrame(false);
        }
        engine::TweenManager::of(runtime);
        engine::GameObject& cam = runtime.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setLocalPosition({0.f, 0.f, -10.f});
        auto& camera = cam.addComponent<engine::Camera>();
        camera.backgroundColor = engine::Color::fromBytes(96, 170, 220);
        if (drawsFrames()) camera.setPixelSize(kFrameWidth, kFrameHeight);
        runtime.createObject("EventManager").addComponent<game::EventManager>();
        canvas = &runtime.createObject("UICanvas");
        canvas->addComponent<engine::Canvas>();

        // From here to endBuild the components are added and linked to each other; the two objects
        // that carry them are handed over only when the links are in place.
        runtime.beginBuild();
        auto& menuObject = runtime.createObject("MainMenu");
        menu = &menuObject.addComponent<game::MainMenu>();
        maps = &menuObject.addComponent<game::MapManager>();
        game::Map casual;
        casual.type = game::EnumState::MapType::CALSUAL;
        casual.id = 1;
        // Group "c" with 2 levels gives "c_1" and "c_2", matching two of the files written above;
        // "sky" belongs to no map in this catalogue.
        casual.LevelGroupName = "c";
        casual.LevelNumber = 2;
        maps->listCalsual = {casual};
        // The cast below is unchecked, so the name "LevelManager" has to be registered for
        // game::LevelManager.
        auto& levelObject = runtime.createObject("LevelManager");
        // By its registered name, as the scene file makes it: buttons call it by that name.
        levels = static_cast<game::LevelManager*>(&levelObject.attach(registry.create("LevelManager"), "LevelManager"));
        levels->GroupOfObject = runtime.createObject("Objects").handle();
        levels->GroupOfBG = runtime.createObject("BG").handle();
        menu->levelManager = levels;
        menu->mapManager = maps;
        runtime.endBuild(std::vector<engine::ObjectHandle>{menuObject.handle(), levelObject.handle()});
        // One frame passes here, so a test body starts in a world that has already run.
        frames(1);
    }

    // The observer and the levels folder are static and would carry over into the next test. The
    // observer goes before the world does, so triggers fired during the teardown no longer reach
    // this fixture.
    void TearDown() override {
        game::EventManager::setTriggerObserver(nullptr);
        game::LevelSource::setLevelsFolder("");
        GameTestWorld::TearDown();
    }

    // Plays the casual level `name` as the menu would.
    void playCasual(const std::string& name) {
        // Play takes no arguments, so the map and the level name have to be set before it is
        // called.
        maps->thisMap = maps->FindMap(name);
        levels->levelname = name;
        levels->Play();
    }

    // A shipped template under "UICanvas", or null after a failed test assertion.
    engine::GameObject* open(const std::string& path, bool active = true) {
        // A template that fails to load is reported with its path and error, but the test goes on,
        // since the fatal assertions cannot be used in a function that returns a value. Callers
        // check for null themselves. With active false the object is first instantiated and then
        // switched off.
        std::string error;
        auto def = library.load(path, &error);
        EXPECT_TRUE(def) << path << ": " << error;
        if (!def) return nullptr;
        engine::GameObject* o = engine::Instantiator::instantiate(runtime, *def, canvas);
        if (o && !active) o->setActive(false);
        return o;
    }
    // Null has two causes here: the template did not open, or its root object carries no T.
    template <typename T>
    T* openWith(const std::string& path, bool active = true) {
        engine::GameObject* o = open(path, active);
        return o ? o->getComponent<T>() : nullptr;
    }

    // A living hostage figure of the given kind.
    engine::GameObject& hostage(game::EnumState::EnemyType type) {
        engine::GameObject& h = runtime.createObject("Hostage");
        // The tag is in place before the Enemy component is added; the kind is set just after, so
        // code that runs while the component is being added does not see it yet.
        h.setTag("hostage");
        h.addComponent<game::Enemy>().enemytype = type;
        return h;
    }

    // Counts from the start of SetUp, because the fixture does not empty the list on its own. A
    // test that wants a fresh count clears it first.
    int count(const std::string& event) const { return static_cast<int>(std::count(events.begin(), events.end(), event)); }
    // The marker keeps a missing label apart from a label without text when a comparison fails.
    std::string textOf(const engine::Ref<engine::UiText>& text) const { return text ? text->text() : "<none>"; }
    // A handle whose object has been destroyed yields null and counts as not shown, so this may be
    // asked after a dialog is gone.
    bool shown(engine::ObjectHandle h) const {
        engine::GameObject* o = runtime.get(h);
        return o && o->activeSelf();
    }
    // The same question for a component reference; an unset one counts as not shown.
    template <typename T>
    bool shown(const engine::Ref<T>& r) const {
        return r && r->gameObject().activeSelf();
    }
    // Precondition: the object carries a UiRect, as the lookup result is used directly.
    static float anchoredY(engine::GameObject& o) { return o.getComponent<engine::UiRect>()->anchoredPosition().y; }

    // Stays null unless drawsFrames() returns true.
    engine::RenderSystem* render = nullptr;
    engine::GameObject* canvas = nullptr;
    game::MainMenu* menu = nullptr;
    game::MapManager* maps = nullptr;
    game::LevelManager* levels = nullptr;
    // Trigger names in the order they fired, with repeats kept.
    std::vector<std::string> events;
};

}  // namespace resultstest
