#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/ProcessRun.h"

namespace testsupport {

// Runs the game binary with `args` (which ask for --report) and returns the report it
// prints; a failed run or a report that is not JSON fails the calling test.
inline nlohmann::json runReport(const std::vector<std::string>& args) {
    auto run = runGame(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    auto j = nlohmann::json::parse(run.out, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << run.out;
    return j;
}

}  // namespace testsupport
