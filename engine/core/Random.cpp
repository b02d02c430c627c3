#include "engine/core/Random.h"

namespace engine {

std::mt19937_64& Random::engine() {
    static std::mt19937_64 gen(12345u);
    return gen;
}

void Random::seed(uint64_t s) { engine().seed(s); }

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Our own mapping rather than std::uniform_int_distribution keeps the sequence the
    // same across standard libraries.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(engine()() % span));
}

float Random::value() {
    // 24 random bits over [0, 1] inclusive of both ends.
    return static_cast<float>(engine()() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

}  // namespace engine
