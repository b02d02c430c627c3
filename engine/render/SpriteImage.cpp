/*
 * Wraps an SDL surface as a shared picture in one fixed pixel format, from which textures are made
 * per device on request.
 */
#include "engine/render/SpriteImage.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"

namespace engine {

// Ownership of surface passes in with the call: it is freed here after a conversion, even a failed
// one, or later by the destructor.
std::shared_ptr<SpriteImage> SpriteImage::fromSurface(std::string name, SDL_Surface* surface, bool placeholder) {
    if (!surface) return nullptr;
    SDL_Surface* argb = surface;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!argb) return nullptr;
    }
    std::shared_ptr<SpriteImage> img(new SpriteImage());
    img->name_ = std::move(name);
    img->surface_ = argb;
    img->width_ = argb->w;
    img->height_ = argb->h;
    img->placeholder_ = placeholder;
    return img;
}

SpriteImage::~SpriteImage() {
    textures_.clear();
    if (surface_) SDL_FreeSurface(surface_);
}

// Callable on a const image because the per-device textures are a mutable cache.
SDL_Texture* SpriteImage::texture(const RenderDevice& device) const {
    return textures_.findOrCreate(device, surface_, "a texture of " + name_);
}

}  // namespace engine
