/*
 * Checks a resampler of 16-bit interleaved samples in two ways: a table of short inputs with their
 * exact outputs, and a sweep of pitches over one second of stereo that looks at the output length
 * alone. Both tests call the same static function and share no state.
 */
#include "engine/audio/PitchResampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using engine::PitchResampler;
using Samples = std::vector<int16_t>;

struct Case {
    const char* name;
    Samples input;
    int channels;
    double pitch;
    Samples expected;
};

const Case kCases[] = {
    {"pitch 1 keeps every sample", {0, 100, -100, 300}, 1, 1.0, {0, 100, -100, 300}},
    {"pitch 2 keeps every other frame", {0, 100, 200, 300, 400, 500}, 1, 2.0, {0, 200, 400}},
    {"pitch 0.5 doubles, interpolating between frames", {0, 100, 200}, 1, 0.5, {0, 50, 100, 150, 200, 200}},
    {"stereo channels stay apart", {0, 1000, 100, 900, 200, 800, 300, 700}, 2, 2.0, {0, 1000, 200, 800}},
    {"the extremes do not wrap", {32767, -32768, 32767}, 1, 0.5, {32767, -1, -32768, -1, 32767, 32767}},
    {"a very high pitch still leaves one frame", {5, 6, 7}, 1, 4.0, {5}},
    {"a non-positive pitch gives nothing", {1, 2, 3}, 1, 0.0, {}},
    {"a non-finite pitch gives nothing", {1, 2, 3}, 1, std::numeric_limits<double>::quiet_NaN(), {}},
};

TEST(PitchResampler, ResamplesByTheTable) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The resampler counts in frames, not samples: the stereo row has 8 values in 2 channels,
        // so 4 frames.
        const size_t frames = c.input.size() / static_cast<size_t>(c.channels);
        EXPECT_EQ(PitchResampler::resample(c.input.data(), frames, c.channels, c.pitch), c.expected);
    }
}

TEST(PitchResampler, LengthFollowsThePitch) {
    const Samples second(44100 * 2, 7);  // one second of stereo
    for (double pitch : {0.25, 0.75, 1.25, 1.5, 3.0}) {
        SCOPED_TRACE(pitch);
        auto out = PitchResampler::resample(second.data(), 44100, 2, pitch);
        // At pitch 1.5 this is 44100 / 1.5 = 29400 frames, so 58800 samples over two channels.
        EXPECT_EQ(out.size(), 2 * static_cast<size_t>(std::floor(44100 / pitch)));
    }
}

}  // namespace
