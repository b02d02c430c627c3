#pragma once
#include <string>

namespace app {

// Starts the level named on the command line as soon as the main scene is up, in the mode
// asked for, the way the menu's own buttons would; with no name, it continues play as the
// main play button does (the demo without a display).
class LevelLauncher {
public:
    LevelLauncher(std::string level, std::string mode) : level_(std::move(level)), mode_(std::move(mode)) {}

    // True once the level was started (or could not be, with a log line).
    bool tryStart();
    bool started() const { return done_; }

private:
    std::string level_;
    std::string mode_;
    bool done_ = false;
};

}  // namespace app
