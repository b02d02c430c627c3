#include "WavWriter.h"

#include <cstring>

namespace assetgen {
namespace {
// Writes little-endian fields into a buffer sized up front.
struct Cursor {
    std::vector<uint8_t>& b;
    size_t at = 0;
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at++] = uint8_t(v >> (8 * i));
    }
    void u16(uint16_t v) {
        b[at++] = uint8_t(v);
        b[at++] = uint8_t(v >> 8);
    }
    void tag(const char* t) {
        std::memcpy(&b[at], t, 4);
        at += 4;
    }
};
}  // namespace

std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, int sampleRate) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> bytes(44 + size_t(dataBytes));
    Cursor c{bytes};
    c.tag("RIFF");
    c.u32(36 + dataBytes);
    c.tag("WAVE");
    c.tag("fmt ");
    c.u32(16);  // PCM format chunk size
    c.u16(1);   // PCM
    c.u16(1);   // mono
    c.u32(uint32_t(sampleRate));
    c.u32(uint32_t(sampleRate) * 2);  // bytes per second
    c.u16(2);                         // bytes per frame
    c.u16(16);                        // bits per sample
    c.tag("data");
    c.u32(dataBytes);
    for (int16_t s : samples) c.u16(uint16_t(s));
    return bytes;
}

}  // namespace assetgen
