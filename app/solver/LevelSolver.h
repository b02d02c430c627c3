#pragma once
#include <string>
#include <vector>

#include "app/LaunchOptions.h"

namespace app::solver {

// `ricochet --solve [NAMES...]`: searches each level (every level file shipped when no
// name is given) for a win within its shots, proves each win by replaying its touch script
// in a fresh headless run, and prints a table, or with --report one JSON array of
// {level, mode, winnable, shots, threeStars, seconds}. --script-out DIR keeps the winning
// scripts there as DIR/<level>.txt, each starting with the command line that replays it.
class LevelSolver {
public:
    static constexpr unsigned long long kSeed = 1;

    explicit LevelSolver(LaunchOptions options) : options_(std::move(options)) {}
    int run();

    // Level files of a folder, in play order (city_2 before city_10).
    static std::vector<std::string> levelsIn(const std::string& folder);

private:
    LaunchOptions options_;
};

}  // namespace app::solver
