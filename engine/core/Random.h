#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one seedable random generator of a run. Integer ranges exclude their upper
// bound; float ranges include both ends. A seeded run replays identically.
class Random {
public:
    static void seed(uint64_t seed);
    // [minInclusive, maxExclusive); returns min when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    // [min, max], both ends included.
    static float range(float min, float max);
    // [0, 1]
    static float value();

    static std::mt19937_64& engine();
};

}  // namespace engine
