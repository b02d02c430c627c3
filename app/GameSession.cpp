/*
 * Carries one run of the program from the folder checks to the final output. run() branches first
 * to the template listing or the soak; otherwise start() builds the store, runtime, systems, asset
 * library and first scene, openDisplay() gives the renderer a window or an offscreen target, and
 * runFrames() drives the loop. That order is needed: openDisplay() uses the systems and the editor
 * launcher that start() creates. The raw system pointers are valid only while runtime_ lives, and
 * teardown drops the runtime before the store. Tools that step frames themselves come in through
 * openHeadless().
 */
#include "app/GameSession.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <filesystem>
#include <thread>
#include <unistd.h>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/EditorLauncher.h"
#include "app/LevelLauncher.h"
#include "app/RunReport.h"
#include "app/soak/SoakRun.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Instantiator.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TemplateDef.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/audio/AudioBackendFactory.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/net/HttpSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowDevice.h"
#include "engine/ui/UiSystem.h"
#include "engine/platform/AppExit.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/ServiceOverlay.h"
#include "engine/platform/EngineComponentTypes.h"
#include "engine/platform/UrlOpener.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"
#include "game/level/LevelManager.h"
#include "game/level/ReflectObjectController.h"
#include "engine/store/Storage.h"
#include "game/core/GameComponentTypes.h"
#include "game/level/LevelSource.h"
#include "game/level/SlowMotionKill.h"

namespace app {
namespace {

constexpr const char* kAppName = "ricochet";
constexpr const char* kSaveFileName = "temp3.es3";
constexpr const char* kFirstScene = "LoadingScreen";
constexpr const char* kMainScene = "MainMenu";
constexpr float kFixedFrame = 1.f / 60.f;
// At 1/60 s a frame, 120 frames are two simulated seconds and the demo's 180 are three. Both apply
// only when --frames is absent.
constexpr int kDefaultHeadlessFrames = 120;
constexpr int kDemoFrames = 180;

// The component vocabulary of every template and scene, registered once per process.
engine::ComponentRegistry& componentTypes() {
    static bool registered = false;
    engine::ComponentRegistry& registry = engine::ComponentRegistry::global();
    if (!registered) {
        engine::EngineComponentTypes::registerAll(registry);
        game::GameComponentTypes::registerAll(registry);
        registered = true;
    }
    return registry;
}

}  // namespace

GameSession::GameSession(LaunchOptions options) : options_(std::move(options)) {}

GameSession::~GameSession() {
    // The scene goes before the stores its components may still write to.
    runtime_.reset();
    scenes_.reset();
    templates_.reset();
    // The global pointer is cleared only if it still names this session's store, so a store made
    // current by someone else since then stays in place.
    if (storage_ && engine::Storage::current() == storage_.get()) engine::Storage::setCurrent(nullptr);
}

// On failure this prints the reason to stderr and returns false; whatever was already built is
// left for the caller or the destructor to release. The folder checks come first, so a bad path is
// reported before a store is opened.
bool GameSession::start() {
    if (!std::filesystem::is_directory(engine::Resources::contentRoot())) {
        std::cerr << "ricochet: the content folder " << engine::Resources::contentRoot() << " is missing\n";
        return false;
    }
    if (!options_.levelsDir.empty() && !std::filesystem::is_directory(options_.levelsDir)) {
        std::cerr << "ricochet: the levels folder " << options_.levelsDir << " does not exist\n";
        return false;
    }
    game::LevelSource::setLevelsFolder(options_.levelsDir);
    std::filesystem::path data =
        options_.dataDir.empty() ? engine::DataFolder::defaultFor(kAppName) : std::filesystem::path(options_.dataDir);
    if (std::string problem = engine::DataFolder::prepare(data); !problem.empty()) {
        std::cerr << "ricochet: " << problem << "\n";
        return false;
    }
    storage_ = std::make_unique<engine::Storage>();
    if (!storage_->open(data / kSaveFileName)) {
        std::cerr << "ricochet: cannot open the save store: " << storage_->error() << "\n";
        return false;
    }
    engine::Storage::setCurrent(storage_.get());

    // A given seed makes the engine's random sequence repeatable; without one, each run draws its
    // own from the system.
    engine::Random::seed(options_.seed.value_or(static_cast<uint64_t>(std::random_device{}())));
    runtime_ = std::make_unique<engine::Runtime>();
    input_ = &runtime_->addSystem<engine::InputSystem>({engine::FramePhase::Input});
    // Before the renderer: the UI's last layout runs just before the frame is drawn.
    ui_ = &engine::UiSystem::install(*runtime_);
    render_ = &runtime_->addSystem<engine::RenderSystem>({engine::FramePhase::Late, engine::FramePhase::Render});
    if (!options_.offline) runtime_->addSystem<engine::HttpSystem>({engine::HttpSystem::kPhase});
    auto& adverts = runtime_->addSystem<engine::LocalAdNetwork>({engine::FramePhase::Tweens});
    adverts.settings().closeVideoWhenWatched = options_.headless;  // nobody there to close it
    runtime_->addSystem<engine::ServiceOverlay>({engine::FramePhase::Late});
    audio_ = &runtime_->addSystem<engine::AudioManager>({engine::FramePhase::Input},
                                                        engine::AudioBackendFactory::open(options_.headless));
    // A windowed game opens links in the browser; headless runs only record them.
    engine::UrlOpener::setMode(options_.headless ? engine::UrlOpener::Mode::Record : engine::UrlOpener::Mode::Launch);
    // The loader is built on this library and then handed to the runtime as its scene provider,
    // which is why the destructor drops the runtime first, then the loader, then the library.
    templates_ = std::make_unique<engine::TemplateLibrary>(componentTypes());
    engine::TemplateLibrary::setCurrent(templates_.get());
    scenes_ = std::make_unique<engine::SceneLoader>(*templates_);
    runtime_->setSceneProvider(scenes_.get());
    // A level asked for on the command line skips the loading screen.
    const bool straightIn = !options_.level.empty() || !options_.edit.empty();
    // Only a headless run goes directly to the main scene: "--headless --level X" opens MainMenu,
    // while the same level in a window still begins at LoadingScreen. The launchers cope with
    // both, since they keep trying until the menu exists.
    const char* first = !straightIn || !options_.headless ? kFirstScene : kMainScene;
    if (!runtime_->openScene(first)) {
        std::cerr << "ricochet: cannot build the first scene \"" << first << "\"\n";
        return false;
    }
    // --edit takes precedence, so --level has no effect beside it. Nothing is launched here; the
    // launchers act when the frame loop calls tryStart().
    if (!options_.edit.empty()) editor_ = std::make_unique<EditorLauncher>(options_.edit);
    else if (!options_.level.empty()) launcher_ = std::make_unique<LevelLauncher>(options_.level, options_.mode);
    if (!options_.script.empty()) {
        auto script = engine::ScriptedInput::load(options_.script);
        if (!script) {
            std::cerr << "ricochet: cannot read the touch script " << options_.script << "\n";
            return false;
        }
        // Script positions are in world units and go through the main camera to become screen
        // positions; while there is no camera they pass through unchanged.
        input_->setScript(std::move(*script), [](engine::Vec2 world) {
            engine::Camera* camera = engine::Camera::main();
            return camera ? camera->worldToScreen(world) : world;
        });
    }
    dataFolder_ = data;
    return true;
}

bool GameSession::openDisplay() {
    // Without --size the members keep their 540 and 960; "720x1280" sets them to 720 and 1280.
    // Window and offscreen device both use them.
    if (!options_.size.empty()) std::sscanf(options_.size.c_str(), "%dx%d", &frameWidth_, &frameHeight_);
    // Without a display server SDL may still "open" a window on a driver nobody sees; a
    // driver chosen on purpose (SDL_VIDEODRIVER) is left to SDL.
    const bool displayKnown = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
    if (!options_.headless && !displayKnown) {
        std::cerr << "ricochet: no display: playing a short headless demo\n";
        demo_ = true;
    } else if (!options_.headless) {
        std::string why;
        engine::WindowDevice::Options window;
        window.width = frameWidth_;
        window.height = frameHeight_;
        if (auto device = engine::WindowDevice::create(window, &why)) {
            // The sink copies the raw editor pointer at this moment, so editor_ must already
            // exist; one created later would receive no keys. Input and UI each get every event,
            // whatever the other does with it.
            render_->setEventSink([input = input_, ui = ui_, editor = editor_.get()](const SDL_Event& e) {
                input->queueEvent(e);
                ui->queueEvent(e);  // typing for input fields
                if (editor) editor->keyEvent(e);
            });
            render_->setDevice(std::move(device));
            return true;
        }
        std::cerr << "ricochet: no display (" << why << "): playing a short headless demo\n";
        demo_ = true;
    }
    // Headless runs and both demo cases end up here, so the renderer has a device in each of them.
    render_->setDevice(engine::OffscreenDevice::create(frameWidth_, frameHeight_));
    render_->setDrawEveryFrame(false);  // only a requested screenshot is drawn
    return false;
}

void GameSession::runFrames(bool windowed) {
    // A negative count means no limit. --frames wins when given; otherwise a window runs until it
    // is closed, the demo plays 180 frames and other headless runs 120.
    int frames = options_.frames.value_or(windowed ? -1 : demo_ ? kDemoFrames : kDefaultHeadlessFrames);
    std::string screenshot = options_.screenshot;
    if (screenshot.empty() && demo_) screenshot = (dataFolder_ / "demo.png").string();
    auto last = std::chrono::steady_clock::now();
    for (framesRun_ = 0; frames < 0 || framesRun_ < frames; ++framesRun_) {
        // The request must come before the frame that is to be drawn: with 120 frames it is made
        // at index 119, the last one.
        if (!screenshot.empty() && framesRun_ == frames - 1) render_->requestScreenshot(screenshot);
        if (!windowed) {
            stepHeadlessFrame();
            if (engine::AppExit::requested()) break;  // the player chose to quit
            continue;
        }
        if (launcher_) launcher_->tryStart();
        if (editor_) editor_->tryStart();
        // A window runs on real time, about 60 frames a second; a scripted one replays its
        // touches on the same fixed steps as a headless run, however busy the machine.
        auto now = std::chrono::steady_clock::now();
        // The time step is the real time between the starts of two frames, so it includes the
        // sleep at the end of the previous one.
        float seconds = std::chrono::duration<float>(now - last).count();
        last = now;
        runtime_->frame(options_.script.empty() ? seconds : kFixedFrame);
        if (render_->quitRequested() || engine::AppExit::requested()) break;
        auto spent = std::chrono::steady_clock::now() - now;
        // Fills the frame up to 16 ms: after 5 ms of work it sleeps 11, after 20 ms it does not
        // sleep.
        if (spent < std::chrono::milliseconds(16)) std::this_thread::sleep_for(std::chrono::milliseconds(16) - spent);
    }
    if (demo_ && !screenshot.empty()) std::cerr << "ricochet: the demo's last frame is in " << screenshot << "\n";
}

int GameSession::run() {
    if (options_.report) {
        engine::Log::setEcho(false);  // stdout carries the report alone
        // Constructed before start() because its constructor installs the event observer; events
        // triggered while the first scene is built are then recorded too.
        report_ = std::make_unique<RunReport>();
    }
    // The listing and the soak return before start() is called here: the first needs no store or
    // display, the second makes its own changes to the options before it calls start() itself.
    if (options_.listTemplates) return listTemplates();
    if (options_.soak) return runSoak();
    if (!start()) return 1;

    bool windowed = openDisplay();
    // Slow motion on the last kill changes the game's timing: a window played by hand only.
    game::SlowMotionKill::allowedInThisRun = windowed && options_.script.empty();
    // The demo prints a report even without --report, and an empty level name makes the launcher
    // continue play as the menu's button does.
    if (demo_ && !report_) report_ = std::make_unique<RunReport>();
    if (demo_ && !launcher_) launcher_ = std::make_unique<LevelLauncher>("", "casual");
    runFrames(windowed);

    if (report_) printReport();
    std::cout.flush();
    return 0;
}

bool GameSession::openHeadless() {
    // Must be set before start(), which reads it to choose the audio backend, the link mode, the
    // advert behaviour and the first scene.
    options_.headless = true;
    if (!start()) return false;
    openDisplay();
    return true;
}

void GameSession::stepHeadlessFrame() {
    // Launchers go before the frame, so a level or editor they start is already there when that
    // frame runs. After success the call returns at once.
    if (launcher_) launcher_->tryStart();
    if (editor_) editor_->tryStart();
    runtime_->frame(kFixedFrame);
}

int GameSession::runSoak() {
    // Always headless; without a data folder of its own it plays on a scratch save, so a
    // soak never touches the player's progress.
    options_.headless = true;
    options_.seed = options_.seed.value_or(1);  // a soak replays from its seed
    std::filesystem::path scratch;
    if (options_.dataDir.empty()) {
        // The process id in the name keeps soaks running side by side on separate saves.
        scratch = std::filesystem::temp_directory_path() /
                  ("ricochet-soak-" + std::to_string(static_cast<unsigned long>(::getpid())));
        options_.dataDir = scratch.string();
    }
    engine::Log::setEcho(false);
    // Stays 1 when start() fails; a finished soak turns it into 0 when clean and 3 when it found a
    // fault.
    int code = 1;
    if (start()) {
        openDisplay();
        SoakRun soak(*runtime_, *input_, *options_.soak, *options_.seed);
        nlohmann::ordered_json report = soak.run();
        if (options_.report) {
            std::cout << report.dump() << "\n";
        } else {
            std::cout << SoakRun::summary(report);
        }
        code = soak.clean() ? 0 : 3;
    }
    std::cout.flush();
    // The folder can go only after its users: first the runtime, whose components may still write
    // to the store, then the store itself. The destructor later finds both pointers empty and
    // skips them.
    runtime_.reset();
    if (storage_ && engine::Storage::current() == storage_.get()) engine::Storage::setCurrent(nullptr);
    storage_.reset();
    // scratch is filled only when no --data-dir was given, so a folder the user named is not
    // deleted. A failed removal does not change the exit code.
    if (!scratch.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    }
    return code;
}

void GameSession::printReport() const {
    // Reads the runtime and the store directly, so it may run only after a successful start() and
    // before teardown.
    std::cout << report_->build(*runtime_, *storage_, audio_, framesRun_).dump() << "\n";
}

int GameSession::listTemplates() const {
    // Every template is built once in a scratch world to read its colliders' bounds.
    engine::TemplateLibrary library(componentTypes());
    engine::Runtime scratch;
    // What level files can name: the main scene's level manager's template list, by the
    // identifier of each template's controller, the first template with an identifier
    // winning as when a level is placed.
    std::map<std::string, std::string> levelNames;
    std::string error;
    if (auto scene = library.loadScene("MainMenu", &error)) {
        if (auto levels = engine::Instantiator::readComponent<game::LevelManager>(scratch, *scene)) {
            std::set<std::string> taken;
            for (const engine::TemplateRef& t : levels->listObject) {
                if (!t.valid()) continue;
                auto controller = engine::Instantiator::readRootComponent<game::ReflectObjectController>(scratch, *t.def);
                // insert().second is true only the first time an identifier is seen. If two
                // templates share one, the earlier in the list gets the entry and the later prints
                // a null ReflectObjectID.
                if (controller && taken.insert(controller->reflectObjectID).second)
                    levelNames[t.name] = controller->reflectObjectID;
            }
        }
    } else {
        engine::Log::line("the main scene does not load: " + error);
    }
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& name : library.listTemplates()) {
        auto def = library.load(name);
        // A template without nodes has no first node to take the tag from, so it is left out.
        if (!def || def->nodes.empty()) continue;
        nlohmann::ordered_json entry;
        entry["id"] = name;
        entry["tag"] = def->nodes.front().tag;
        // Sets drop duplicates and sort, so the output does not depend on the order of nodes and
        // components.
        std::set<std::string> tags, types;
        for (const auto& node : def->nodes) {
            tags.insert(node.tag);
            for (const auto& c : node.components)
                if (c.type) types.insert(c.type->name);
        }
        entry["tags"] = tags;
        entry["components"] = types;
        // The name a level record gives to place it (null: levels cannot place it).
        auto named = levelNames.find(name);
        entry["ReflectObjectID"] =
            named != levelNames.end() ? nlohmann::ordered_json(named->second) : nlohmann::ordered_json(nullptr);
        // Stays null when the template cannot be instantiated or has no collider bounds; otherwise
        // it holds min x, min y, max x, max y.
        nlohmann::ordered_json bounds = nullptr;
        if (engine::GameObject* copy = engine::Instantiator::instantiate(scratch, *def)) {
            // At the origin, the bounds read below are offsets from the template's own position.
            // The zero-second frame lets the runtime process the new copy without advancing time.
            copy->transform().setPosition({0, 0, 0});
            scratch.frame(0.f);
            engine::Vec2 lo{}, hi{};
            if (engine::Collider2D::boundsOf(*copy, lo, hi)) bounds = {lo.x, lo.y, hi.x, hi.y};
            // Removed at once so that copies do not pile up in the scratch world while later
            // templates are measured.
            scratch.destroyNow(*copy);
        }
        entry["bounds"] = bounds;
        list.push_back(std::move(entry));
    }
    std::cout << list.dump() << "\n";
    return 0;
}

}  // namespace app
