#include <gtest/gtest.h>

#include <iostream>
#include <nlohmann/json.hpp>

#include "tests/support/ProcessRun.h"
#include "tests/support/TempDir.h"

// A thousand level plays in one process: nothing may crash, no body may turn non-finite,
// and resident memory stays within 10% of its size after the warm-up.
TEST(SoakSlow, AThousandPlaysStayHealthyAndFlat) {
    testsupport::TempDir dir;
    auto run = testsupport::runGame({"--soak", "1000", "--seed", "2024", "--report", "--data-dir", dir.str()});
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out.substr(0, 4000);
    auto r = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_TRUE(r.is_object()) << run.out.substr(0, 2000);
    std::cout << "soak figures: " << r["memory"].dump() << " " << r["time"].dump() << "\n";
    EXPECT_EQ(r["plays"], 1000);
    EXPECT_EQ(r["crashes"], 0) << r["exceptions"].dump();
    EXPECT_EQ(r["nonFinite"]["bodies"], 0) << r["nonFinite"]["examples"].dump();
    EXPECT_EQ(r["stalls"], 0);
    EXPECT_LE(r["memory"]["growthPercent"].get<double>(), 10.0) << r["memory"].dump();
}
