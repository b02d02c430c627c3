#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Changes the pitch of 16-bit interleaved samples the way a faster or slower tape would:
// pitch 2 sounds an octave up and lasts half as long. Linear interpolation is plenty for
// short effects, and doing it once per sound and pitch keeps the mixer callback plain.
class PitchResampler {
public:
    // `frames` frames of `channels` samples each. The result has
    // max(1, floor(frames / pitch)) frames; an empty input or a pitch that is not
    // positive and finite gives an empty result.
    static std::vector<int16_t> resample(const int16_t* samples, size_t frames, int channels, double pitch);
};

}  // namespace engine
