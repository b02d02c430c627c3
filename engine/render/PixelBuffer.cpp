/*
 * Reads single pixels, saves and loads pictures through SDL_image, and measures how far two
 * pictures differ. Loading and saving both pass through an SDL surface in RGBA32, whose bytes lie
 * as r, g, b, a on any machine and so match the buffer's own layout. SDL failures are logged and
 * reported in the result.
 */
#include "engine/render/PixelBuffer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/SdlLibraries.h"

namespace engine {

std::array<uint8_t, 4> PixelBuffer::pixel(int x, int y) const {
    // Outside the picture the answer is transparent black, which a caller cannot tell from a real
    // pixel of that value. In a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = bytes_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool PixelBuffer::savePng(const std::string& path) const {
    if (empty()) {
        Log::line("cannot save an empty picture to " + path);
        return false;
    }
    SdlLibraries::ensureImages();
    // The surface borrows the bytes: they must outlive it, and SDL_FreeSurface leaves them to the
    // vector. SDL wants a non-const pointer, though saving only reads.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(bytes_.data()), width_, height_, 32,
                                                        pitch(), SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::line("cannot save " + path + ": " + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::line("cannot save " + path + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

std::optional<PixelBuffer> PixelBuffer::loadPng(const std::string& path) {
    SdlLibraries::ensureImages();
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::line("cannot read the picture " + path + ": " + IMG_GetError());
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::line("cannot convert the picture " + path + ": " + SDL_GetError());
        return std::nullopt;
    }
    PixelBuffer out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Row by row, because a surface may pad its rows while the buffer packs them at width * 4
    // bytes.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.data() + static_cast<size_t>(y) * static_cast<size_t>(out.pitch()),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                    static_cast<size_t>(out.pitch()));
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

std::array<double, 4> PixelBuffer::meanAbsDiff(const PixelBuffer& a, const PixelBuffer& b) {
    // Two empty pictures also count as wholly different, which keeps the division below away from
    // zero.
    if (a.width_ != b.width_ || a.height_ != b.height_ || a.empty()) return {1.0, 1.0, 1.0, 1.0};
    std::array<double, 4> sum{0, 0, 0, 0};
    const size_t n = a.bytes_.size();
    // i % 4 is the channel. Two pixels whose reds differ by 51 and 0 give 51 / (2 * 255) = 0.1.
    for (size_t i = 0; i < n; ++i) sum[i % 4] += std::abs(int(a.bytes_[i]) - int(b.bytes_[i]));
    const double pixels = double(a.width_) * double(a.height_) * 255.0;
    for (double& s : sum) s /= pixels;
    return sum;
}

}  // namespace engine
