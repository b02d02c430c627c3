/*
 * Each starter makes its SDL call on demand and leaves the outcome where the next caller finds it:
 * images and fonts in function statics, video in SDL's own subsystem flags. A failed image or font
 * start is not tried again, while a failed video start is retried on the next call.
 */
#include "engine/render/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

void SdlLibraries::ensureImages() {
    static bool started = false;
    if (started) return;
    started = true;
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        Log::line(std::string("PNG support did not start: ") + IMG_GetError());
}

bool SdlLibraries::ensureFonts() {
    static int state = 0;  // 0 not tried, 1 running, -1 failed
    if (state == 0) {
        if (TTF_WasInit() || TTF_Init() == 0) {
            state = 1;
        } else {
            state = -1;
            Log::line(std::string("the font library did not start: ") + TTF_GetError());
        }
    }
    return state == 1;
}

bool SdlLibraries::ensureVideo(const char** error) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    // SDL owns this text and a later SDL error may overwrite it, so callers should copy it
    // promptly.
    if (error) *error = SDL_GetError();
    return false;
}

}  // namespace engine
