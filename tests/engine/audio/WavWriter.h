#pragma once
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// Writes small PCM WAV files byte by byte, so the audio tests need no sound files of
// their own and show exactly which bytes the loaders accept.
namespace wavtest {

inline void putLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xffu);
}

// A 16-bit PCM sine tone of `seconds` at `rate` frames per second.
inline std::string toneBytes(double seconds, int rate = 22050, int channels = 1, double hertz = 440.0) {
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataBytes = frames * static_cast<uint32_t>(channels) * 2u;
    std::string out = "RIFF";
    putLe(out, 36u + dataBytes, 4);
    out += "WAVEfmt ";
    putLe(out, 16, 4);                                      // fmt chunk size
    putLe(out, 1, 2);                                       // PCM
    putLe(out, static_cast<uint32_t>(channels), 2);
    putLe(out, static_cast<uint32_t>(rate), 4);
    putLe(out, static_cast<uint32_t>(rate * channels * 2), 4);  // bytes per second
    putLe(out, static_cast<uint32_t>(channels * 2), 2);         // block align
    putLe(out, 16, 2);                                      // bits per sample
    out += "data";
    putLe(out, dataBytes, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        const double v = std::sin(2.0 * 3.14159265358979 * hertz * i / rate) * 8000.0;
        for (int c = 0; c < channels; ++c) putLe(out, static_cast<uint32_t>(static_cast<int16_t>(v)) & 0xffffu, 2);
    }
    return out;
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace wavtest
