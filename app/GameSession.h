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

class EditorLauncher;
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

    // For tools that drive the frames themselves (the level solver, the level editor's
    // tests): what run() does before its frames, headless with the offscreen renderer,
    // then one fixed 1/60 s frame per call, exactly as a headless run plays them, so a
    // touch script recorded here replays the same way through --script.
    bool openHeadless();
    void stepHeadlessFrame();
    engine::Runtime& runtime() { return *runtime_; }
    engine::InputSystem& input() { return *input_; }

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
    std::unique_ptr<EditorLauncher> editor_;
    engine::AudioManager* audio_ = nullptr;  // systems of runtime_
    engine::InputSystem* input_ = nullptr;
    engine::RenderSystem* render_ = nullptr;
    engine::UiSystem* ui_ = nullptr;
    std::filesystem::path dataFolder_;
    bool demo_ = false;  // a window was wanted but there is no display
    int framesRun_ = 0;
    int frameWidth_ = 540;  // the portrait frame of the window and the offscreen renderer
    int frameHeight_ = 960;
};

}  // namespace app
