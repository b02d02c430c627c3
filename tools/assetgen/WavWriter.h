#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// A canonical 44-byte-header PCM WAV: RIFF, "fmt " (16-bit, mono, the given rate), "data".
std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, int sampleRate);

}  // namespace assetgen
