/*
 * Makes a 32-bit surface in memory, puts an SDL software renderer on it and hands that to the base
 * class through attach(). present() only flushes queued commands, so the pixels are complete after
 * it.
 */
#include "engine/render/OffscreenDevice.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kMaxSide = 8192;
}

std::unique_ptr<OffscreenDevice> OffscreenDevice::create(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        Log::line("offscreen frame size out of range: " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    std::unique_ptr<OffscreenDevice> d(new OffscreenDevice());
    d->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!d->surface_) {
        Log::line(std::string("cannot make the offscreen frame: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(d->surface_);
    // Returning here destroys d, whose destructor frees the surface already made.
    if (!r) {
        Log::line(std::string("cannot make the software renderer: ") + SDL_GetError());
        return nullptr;
    }
    d->attach(r, width, height);
    return d;
}

OffscreenDevice::~OffscreenDevice() {
    retire();
    // The renderer goes first because it draws into the surface; freeing the surface earlier would
    // leave it pointing at released memory.
    if (renderer()) SDL_DestroyRenderer(renderer());
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenDevice::present() {
    // Runs the queued draw commands into the surface; nothing is shown.
    if (renderer()) SDL_RenderFlush(renderer());
}

}  // namespace engine
