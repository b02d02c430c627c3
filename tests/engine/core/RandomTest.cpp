/*
 * Checks that reseeding with the same value replays the same integers, that float ranges may reach
 * their upper bound though integer ones may not, and that an empty range returns its lower bound.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

TEST(Random, SeededSequenceReplaysAndRangesKeepTheirBounds) {
    engine::Random::seed(7);
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) first.push_back(engine::Random::range(-5, 5));
    engine::Random::seed(7);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(first[i], engine::Random::range(-5, 5));
    for (int v : first) {
        EXPECT_GE(v, -5);
        EXPECT_LT(v, 5);  // upper bound excluded
    }
    for (int i = 0; i < 1000; ++i) {
        float f = engine::Random::range(2.f, 3.f);
        EXPECT_GE(f, 2.f);
        EXPECT_LE(f, 3.f);
    }
    EXPECT_EQ(engine::Random::range(3, 3), 3);
}
