#include "engine/render/DeviceTextures.h"

#include <SDL.h>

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
    if (e.texture && e.texture != texture && RenderDevice::isLive(s, e.generation)) SDL_DestroyTexture(e.texture);
    e.generation = device.generation();
    e.texture = texture;
}

void DeviceTextures::clear() {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.texture && RenderDevice::isLive(static_cast<int>(i), e.generation)) SDL_DestroyTexture(e.texture);
        e = Entry{};
    }
}

}  // namespace engine
