#pragma once
#include <string>
#include <vector>

namespace testsupport {

// What a finished child process left behind.
struct ProcessResult {
    int exitCode = -1;  // -1 when it did not exit normally (killed by a signal)
    std::string out;
    std::string err;
};

// Runs a program with arguments (no shell, so nothing in them is interpreted), waits for
// it and collects stdout and stderr.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args);

// The game binary with the given flags.
ProcessResult runGame(const std::vector<std::string>& args);

}  // namespace testsupport
