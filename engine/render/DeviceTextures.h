#pragma once
#include <array>
#include <cstdint>

#include "engine/render/RenderDevice.h"

#include <string_view>

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// The textures made from one picture, one per render device. An entry whose device is
// gone is dropped without being freed: SDL freed it with its renderer.
class DeviceTextures {
public:
    DeviceTextures() = default;
    ~DeviceTextures();
    DeviceTextures(const DeviceTextures&) = delete;
    DeviceTextures& operator=(const DeviceTextures&) = delete;

    SDL_Texture* find(const RenderDevice& device) const;
    // Keeps the texture for the device, freeing one it replaces.
    void store(const RenderDevice& device, SDL_Texture* texture);
    // The device's texture of surface, made (blended, linearly scaled) on first use; null
    // for a missing surface or a device without a renderer. A failure is logged with what.
    SDL_Texture* findOrCreate(const RenderDevice& device, SDL_Surface* surface, std::string_view what);
    // Frees every texture whose device still exists.
    void clear();

private:
    struct Entry {
        uint32_t generation = 0;
        SDL_Texture* texture = nullptr;
    };
    std::array<Entry, RenderDevice::kMaxDevices> entries_{};
};

}  // namespace engine
