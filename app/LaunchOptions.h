#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

// What the command line asked for; empty values mean "the default".
struct LaunchOptions {
    bool headless = false;
    std::string dataDir;
    std::string levelsDir;
    std::optional<uint64_t> seed;
    std::string level;
    std::string mode = "casual";  // casual | mission | hostage | sky
    std::string script;
    std::optional<int> frames;
    std::string screenshot;
    bool report = false;
    bool listTemplates = false;
    // The soak tool: this many level plays with a random player, then a summary (or, with
    // report, one JSON object).
    std::optional<int> soak;
};

}  // namespace app
