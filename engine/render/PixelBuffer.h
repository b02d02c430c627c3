#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A picture in memory, 8-bit RGBA rows from the top: what a render device read back, or a
// PNG from disk, ready to be compared.
class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height) : width_(width), height_(height), bytes_(static_cast<size_t>(width * height) * 4) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    uint8_t* data() { return bytes_.data(); }
    const uint8_t* data() const { return bytes_.data(); }
    int pitch() const { return width_ * 4; }

    // Channels of one pixel: r, g, b, a.
    std::array<uint8_t, 4> pixel(int x, int y) const;

    bool savePng(const std::string& path) const;
    // Null (with one log line) when the file is missing or not a picture.
    static std::optional<PixelBuffer> loadPng(const std::string& path);

    // Mean absolute difference per channel (r, g, b, a) as a fraction of 255. Pictures of
    // different sizes differ completely (1 in every channel).
    static std::array<double, 4> meanAbsDiff(const PixelBuffer& a, const PixelBuffer& b);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> bytes_;
};

}  // namespace engine
