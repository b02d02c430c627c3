/*
 * Opens a window, gives it an SDL renderer and hands both size and renderer to the base device.
 * Creation goes from video start through window to renderer, and a failure at any step reports its
 * reason and returns null. Afterwards the owner pumps events and presents frames.
 */
#include "engine/render/WindowDevice.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/SdlLibraries.h"

namespace engine {

std::unique_ptr<WindowDevice> WindowDevice::create(const Options& options, std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<WindowDevice> {
        if (error) *error = why;
        return nullptr;
    };
    if (options.width <= 0 || options.height <= 0) return fail("window size out of range");
    const char* why = nullptr;
    if (!SdlLibraries::ensureVideo(&why)) return fail(std::string("no video: ") + (why ? why : "unknown"));
    // Held by a unique_ptr from here on, so each later failure closes what was already opened
    // through the destructor.
    std::unique_ptr<WindowDevice> d(new WindowDevice());
    d->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, SDL_WINDOW_SHOWN);
    if (!d->window_) return fail(std::string("cannot open a window: ") + SDL_GetError());
    // Same filtering as the software renderer's linear scaling.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Renderer* r = nullptr;
    if (!options.software) r = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_ACCELERATED);
    // Reached when software was requested and also when the accelerated renderer could not be
    // made.
    if (!r) r = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return fail(std::string("cannot make a renderer for the window: ") + SDL_GetError());
    // Pointer positions then arrive in frame pixels even if the window is scaled.
    SDL_RenderSetLogicalSize(r, options.width, options.height);
    d->attach(r, options.width, options.height);
    return d;
}

WindowDevice::~WindowDevice() {
    retire();
    // The renderer draws into the window, so it goes first. The null checks cover a device given
    // up halfway through create().
    if (renderer()) SDL_DestroyRenderer(renderer());
    if (window_) SDL_DestroyWindow(window_);
}

void WindowDevice::present() {
    if (renderer()) SDL_RenderPresent(renderer());
}

void WindowDevice::pumpEvents(const EventSink& sink) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // SDL sends SDL_QUIT when the last window closes, so the window event covers a close while
        // others remain open. The flag is not reset here.
        if (e.type == SDL_QUIT ||
            (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
            quitRequested_ = true;
        // Close events reach the sink too, after the flag is set.
        if (sink) sink(e);
    }
}

std::string WindowDevice::rendererName() const {
    SDL_RendererInfo info{};
    // Without a renderer, or when SDL gives no name, the result is an empty string.
    if (renderer() && SDL_GetRendererInfo(renderer(), &info) == 0 && info.name) return info.name;
    return "";
}

}  // namespace engine
