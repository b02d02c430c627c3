#pragma once
#include <filesystem>
#include <memory>

#include "app/LaunchOptions.h"

namespace engine {
class AudioManager;
class InputSystem;
class RenderSystem;
class UiSystem;
class Runtime;
class Storage;
class TemplateLibrary;
class SceneLoader;
}  // namespace engine

namespace app {

class LevelLauncher;
class RunReport;

// One run of the game: opens the stores and the content, builds the first scene, runs
// the frames, and writes what the flags ask for at the end (report, screenshot).
class GameSession {
public:
    explicit GameSession(LaunchOptions options);
    ~GameSession();

    // The process exit code: 0 for a run that ended normally, 1 when it could not start.
    int run();

private:
    bool start();
    // A window when one is wanted and possible; otherwise the offscreen renderer. True
    // for a window.
    bool openDisplay();
    void runFrames(bool windowed);
    void printReport() const;
    int listTemplates() const;
    int runSoak();

    LaunchOptions options_;
    std::unique_ptr<engine::Storage> storage_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::TemplateLibrary> templates_;
    std::unique_ptr<engine::SceneLoader> scenes_;
    std::unique_ptr<RunReport> report_;
    std::unique_ptr<LevelLauncher> launcher_;
    engine::AudioManager* audio_ = nullptr;  // systems of runtime_
    engine::InputSystem* input_ = nullptr;
    engine::RenderSystem* render_ = nullptr;
    engine::UiSystem* ui_ = nullptr;
    std::filesystem::path dataFolder_;
    bool demo_ = false;  // a window was wanted but there is no display
    int framesRun_ = 0;
};

}  // namespace app
