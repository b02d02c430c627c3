#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
    // The portrait frame in pixels, "WIDTHxHEIGHT"; empty: 540x960 (9:16).
    std::string size;
    bool report = false;
    bool listTemplates = false;
    // --solve [NAMES...]: the level solver instead of the game (all shipped levels when
    // no name is given); --script-out keeps its winning scripts; --jobs trials at once.
    bool solve = false;
    std::vector<std::string> solveLevels;
    std::string scriptOut;
    int jobs = 4;
    bool bulletsOnly = false;  // --bullets-only: --solve tries the gun alone, as a player out of explosives
    std::string edit;  // --edit NAME: the level editor on that level
    // No network at all. The solver forks copies of a placed level, and a process with a
    // network worker thread cannot be forked safely.
    bool offline = false;
    // The soak tool: this many level plays with a random player, then a summary (or, with
    // report, one JSON object).
    std::optional<int> soak;
};

}  // namespace app
