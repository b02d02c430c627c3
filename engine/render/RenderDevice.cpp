/*
 * Gives each device an identity that texture caches can check, and handles clearing and reading
 * back its frame. A table shared by all devices holds one generation per slot: the constructor
 * claims a free slot, retire() frees it, and isLive() compares against it. A subclass supplies the
 * SDL renderer through attach(); until then clear() does nothing and readPixels() fails.
 */
#include "engine/render/RenderDevice.h"

#include <SDL.h>

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {
// An entry of 0 marks a free slot; any other value is the generation of the device holding it.
std::array<uint32_t, RenderDevice::kMaxDevices>& liveGenerations() {
    static std::array<uint32_t, RenderDevice::kMaxDevices> gens{};
    return gens;
}
uint32_t nextGeneration() {
    static uint32_t next = 0;
    // Incremented before use, so the first device gets 1 and 0 keeps its meaning of no device.
    return ++next;
}
}  // namespace

RenderDevice::RenderDevice() {
    auto& gens = liveGenerations();
    for (int i = 0; i < kMaxDevices; ++i)
        if (gens[static_cast<size_t>(i)] == 0) {
            slot_ = i;
            generation_ = nextGeneration();
            gens[static_cast<size_t>(i)] = generation_;
            return;
        }
    // The device can still draw, but it keeps slot -1 and generation 0, for which isLive() is
    // false.
    Log::line("too many render devices at once: textures of this one are not cached");
}

RenderDevice::~RenderDevice() { retire(); }

void RenderDevice::attach(SDL_Renderer* renderer, int width, int height) {
    renderer_ = renderer;
    width_ = width;
    height_ = height;
    if (renderer_) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
}

void RenderDevice::retire() {
    // The generation check makes a second call harmless: when a subclass has retired already and a
    // newer device has taken the slot, the destructor must not free it.
    if (slot_ >= 0 && liveGenerations()[static_cast<size_t>(slot_)] == generation_)
        liveGenerations()[static_cast<size_t>(slot_)] = 0;
}

bool RenderDevice::isLive(int slot, uint32_t generation) {
    return slot >= 0 && slot < kMaxDevices && generation != 0 &&
           liveGenerations()[static_cast<size_t>(slot)] == generation;
}

void RenderDevice::clear(Color color) {
    if (!renderer_) return;
    // A renderer may have left a target texture or a clip rectangle set. The clear would go to
    // that texture, and the clip would cut the draws that follow.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, color.r8(), color.g8(), color.b8(), color.a8());
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

bool RenderDevice::readPixels(PixelBuffer& out) const {
    if (!renderer_) return false;
    // The renderer's own output size: a scaled window may have more pixels than its frame.
    int w = width_, h = height_;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        w = width_;
        h = height_;
    }
    out = PixelBuffer(w, h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), out.pitch()) != 0) {
        Log::line(std::string("cannot read the frame back: ") + SDL_GetError());
        // A failed read leaves the caller an empty picture rather than a blank one of full size.
        out = PixelBuffer();
        return false;
    }
    return true;
}

bool RenderDevice::saveScreenshot(const std::string& path) const {
    PixelBuffer pixels;
    if (!readPixels(pixels)) return false;
    // The frame is opaque whatever was blended into it: a screenshot has no holes.
    uint8_t* p = pixels.data();
    // Alpha is the fourth byte of each pixel, so the loop touches bytes 3, 7, 11 and so on.
    for (size_t i = 3, n = static_cast<size_t>(pixels.width() * pixels.height()) * 4; i < n; i += 4) p[i] = 255;
    return pixels.savePng(path);
}

}  // namespace engine
