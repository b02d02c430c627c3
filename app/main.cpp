/*
 * Parses the command line and returns its exit code if it gives one, else runs the solver or a
 * game session.
 */
#include <optional>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/solver/LevelSolver.h"

int main(int argc, char** argv) {
    app::LaunchOptions options;
    if (std::optional<int> exitCode = app::CommandLine::parse(argc, argv, options)) return *exitCode;
    if (options.solve) return app::solver::LevelSolver(std::move(options)).run();
    return app::GameSession(std::move(options)).run();
}
