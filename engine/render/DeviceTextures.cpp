/*
 * Keeps one SDL texture per render device slot, made from a surface on first use. Each entry
 * remembers the generation of the device it was stored for, so a slot taken over by a newer device
 * does not return the old device's texture.
 */
#include "engine/render/DeviceTextures.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

DeviceTextures::~DeviceTextures() { clear(); }

SDL_Texture* DeviceTextures::find(const RenderDevice& device) const {
    int s = device.slot();
    if (s < 0) return nullptr;
    const Entry& e = entries_[static_cast<size_t>(s)];
    return e.generation == device.generation() ? e.texture : nullptr;
}

void DeviceTextures::store(const RenderDevice& device, SDL_Texture* texture) {
    int s = device.slot();
    if (s < 0) return;
    Entry& e = entries_[static_cast<size_t>(s)];
    // Storing the same texture again must not destroy it, and one whose device is gone must not be
    // freed twice.
    if (e.texture && e.texture != texture && RenderDevice::isLive(s, e.generation)) SDL_DestroyTexture(e.texture);
    e.generation = device.generation();
    e.texture = texture;
}

SDL_Texture* DeviceTextures::findOrCreate(const RenderDevice& device, SDL_Surface* surface, std::string_view what) {
    // A kept texture wins over the surface passed in; a changed picture shows only after clear().
    if (SDL_Texture* t = find(device)) return t;
    // The slot is checked before creation because store would not keep the texture, leaving it
    // without an owner.
    if (!surface || !device.renderer() || device.slot() < 0) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(device.renderer(), surface);
    if (!t) {
        Log::line("cannot make " + std::string(what) + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    store(device, t);
    return t;
}

void DeviceTextures::clear() {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.texture && RenderDevice::isLive(static_cast<int>(i), e.generation)) SDL_DestroyTexture(e.texture);
        e = Entry{};
    }
}

}  // namespace engine
