#pragma once
#include <array>
#include <cstdint>

#include "engine/render/RenderDevice.h"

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
