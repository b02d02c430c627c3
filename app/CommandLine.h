#pragma once
#include <optional>

#include "app/LaunchOptions.h"

namespace app {

// The executable's flags. parse() fills options and returns nothing when the game should
// start; otherwise the exit code: 0 after --help or --version, 2 for bad flags (the
// usage is printed to stderr).
class CommandLine {
public:
    static std::optional<int> parse(int argc, char** argv, LaunchOptions& options);
};

}  // namespace app
