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

// Starts `program` with `args` and this process's environment plus `extraEnv` ("NAME=value"),
// its output thrown away, and returns at once: the pid, or -1 when it could not start.
// For tests that kill the child at a moment of their choosing.
int spawnQuietly(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& extraEnv = {});

}  // namespace testsupport
