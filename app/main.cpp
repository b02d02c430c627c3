#include <optional>

#include "app/CommandLine.h"
#include "app/GameSession.h"

int main(int argc, char** argv) {
    app::LaunchOptions options;
    if (std::optional<int> exitCode = app::CommandLine::parse(argc, argv, options)) return *exitCode;
    return app::GameSession(std::move(options)).run();
}
