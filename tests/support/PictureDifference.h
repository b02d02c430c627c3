#pragma once
#include <SDL.h>

#include <cstdlib>

namespace testsupport {

// Mean absolute difference per colour channel, 0..1, of two pictures of the same size
// (alpha left out).
inline double meanDifference(SDL_Surface* a, SDL_Surface* b) {
    SDL_Surface* ca = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* cb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0);
    double sum = 0;
    long count = 0;
    for (int y = 0; y < ca->h; ++y) {
        auto* ra = static_cast<const Uint8*>(ca->pixels) + y * ca->pitch;
        auto* rb = static_cast<const Uint8*>(cb->pixels) + y * cb->pitch;
        for (int x = 0; x < ca->w * 4; ++x) {
            if (x % 4 == 3) continue;
            sum += std::abs(int(ra[x]) - int(rb[x]));
            ++count;
        }
    }
    SDL_FreeSurface(ca);
    SDL_FreeSurface(cb);
    return count ? sum / (255.0 * static_cast<double>(count)) : 0.0;
}

}  // namespace testsupport
