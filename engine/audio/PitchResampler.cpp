/*
 * Resamples by stepping through the source `pitch` frames at a time and blending the two nearest
 * frames, channel by channel.
 */
#include "engine/audio/PitchResampler.h"

#include <cmath>

namespace engine {

std::vector<int16_t> PitchResampler::resample(const int16_t* samples, size_t frames, int channels, double pitch) {
    if (!samples || frames == 0 || channels <= 0 || !std::isfinite(pitch) || pitch <= 0.0) return {};
    const size_t ch = static_cast<size_t>(channels);
    size_t outFrames = static_cast<size_t>(std::floor(static_cast<double>(frames) / pitch));
    if (outFrames == 0) outFrames = 1;
    std::vector<int16_t> out(outFrames * ch);
    for (size_t i = 0; i < outFrames; ++i) {
        // With 4 frames at pitch 1.5 there are 2 output frames; the second sits at position 1.5,
        // halfway between source frames 1 and 2.
        const double position = static_cast<double>(i) * pitch;
        size_t i0 = static_cast<size_t>(position);
        if (i0 >= frames) i0 = frames - 1;
        // The last frame has no successor, so it is blended with itself and nothing past the input
        // is read.
        const size_t i1 = i0 + 1 < frames ? i0 + 1 : i0;
        const double t = position - static_cast<double>(i0);
        for (size_t c = 0; c < ch; ++c) {
            const double a = samples[i0 * ch + c];
            const double b = samples[i1 * ch + c];
            out[i * ch + c] = static_cast<int16_t>(std::lround(a + (b - a) * t));
        }
    }
    return out;
}

}  // namespace engine
