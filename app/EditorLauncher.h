#pragma once
#include <string>

union SDL_Event;

namespace app {

// Opens the level editor on the level named by --edit as soon as the main scene is up: the
// menu makes way and the editor's toolbar comes up over the level. In a window, keys are
// shortcuts for the toolbar (see keyCommand).
class EditorLauncher {
public:
    explicit EditorLauncher(std::string level) : level_(std::move(level)) {}

    // True once the editor is open (or could not be, with a log line).
    bool tryStart();
    // A key of the window, for the editor: P play / back, S save, A add, B add as
    // background, Tab / Shift+Tab the next / previous template, Q / E turn, + / - scale,
    // Delete remove, Insert add a terrain point.
    void keyEvent(const SDL_Event& event) const;

    static constexpr const char* kTemplate = "templates/editor/LevelEditor";

private:
    std::string level_;
    bool done_ = false;
};

}  // namespace app
