#include "app/GameSession.h"

#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/RunReport.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/audio/AudioBackendFactory.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/EngineComponentTypes.h"
#include "engine/platform/UrlOpener.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"
#include "engine/store/Storage.h"
#include "game/core/GameComponentTypes.h"

namespace app {
namespace {

constexpr const char* kAppName = "ricochet";
constexpr const char* kSaveFileName = "temp3.es3";
constexpr const char* kFirstScene = "Boot";
constexpr float kFixedFrame = 1.f / 60.f;
constexpr int kDefaultHeadlessFrames = 120;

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
    if (storage_ && engine::Storage::current() == storage_.get()) engine::Storage::setCurrent(nullptr);
}

bool GameSession::start() {
    if (!std::filesystem::is_directory(engine::Resources::contentRoot())) {
        std::cerr << "ricochet: the content folder " << engine::Resources::contentRoot() << " is missing\n";
        return false;
    }
    if (!options_.levelsDir.empty() && !std::filesystem::is_directory(options_.levelsDir)) {
        std::cerr << "ricochet: the levels folder " << options_.levelsDir << " does not exist\n";
        return false;
    }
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

    engine::Random::seed(options_.seed.value_or(static_cast<uint64_t>(std::random_device{}())));
    runtime_ = std::make_unique<engine::Runtime>();
    runtime_->addSystem<engine::HttpSystem>({engine::HttpSystem::kPhase});
    audio_ = &runtime_->addSystem<engine::AudioManager>({engine::FramePhase::Input},
                                                        engine::AudioBackendFactory::open(options_.headless));
    // A windowed game opens links in the browser; headless runs only record them.
    engine::UrlOpener::setMode(options_.headless ? engine::UrlOpener::Mode::Record : engine::UrlOpener::Mode::Launch);
    templates_ = std::make_unique<engine::TemplateLibrary>(componentTypes());
    scenes_ = std::make_unique<engine::SceneLoader>(*templates_);
    runtime_->setSceneProvider(scenes_.get());
    if (!runtime_->openScene(kFirstScene)) {
        std::cerr << "ricochet: cannot build the first scene \"" << kFirstScene << "\"\n";
        return false;
    }
    return true;
}

int GameSession::run() {
    if (options_.report) {
        engine::Log::setEcho(false);  // stdout carries the report alone
        report_ = std::make_unique<RunReport>();
    }
    if (options_.listTemplates) return listTemplates();
    if (!start()) return 1;

    if (!options_.headless)
        engine::Log::line("no game window in this build yet: running headless");
    int frames = options_.frames.value_or(kDefaultHeadlessFrames);
    for (framesRun_ = 0; framesRun_ < frames; ++framesRun_) runtime_->frame(kFixedFrame);

    if (options_.report) printReport();
    std::cout.flush();
    return 0;
}

void GameSession::printReport() const {
    std::cout << report_->build(*runtime_, *storage_, audio_, framesRun_).dump() << "\n";
}

int GameSession::listTemplates() const {
    engine::TemplateLibrary library(componentTypes());
    nlohmann::json list = nlohmann::json::array();
    for (const auto& name : library.listTemplates()) list.push_back({{"id", name}});
    std::cout << list.dump() << "\n";
    return 0;
}

}  // namespace app
