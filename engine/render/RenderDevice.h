#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/PixelBuffer.h"

struct SDL_Renderer;

namespace engine {

// Where a frame is drawn: an SDL renderer of a fixed size in pixels. The window and the
// offscreen back ends draw through the same SDL calls, so they show the same picture.
//
// Textures belong to the renderer that made them. Each device holds a slot with a
// generation that no later device reuses; texture caches (DeviceTextures) key on it, so a
// texture of a device that is gone is never drawn nor freed twice.
class RenderDevice {
public:
    static constexpr int kMaxDevices = 8;

    virtual ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int slot() const { return slot_; }
    uint32_t generation() const { return generation_; }
    virtual bool isWindow() const = 0;

    // Starts a frame: clears to the colour and resets the draw state.
    void clear(Color color);
    // The frame drawn so far. Call it before present: a presented back buffer is undefined.
    bool readPixels(PixelBuffer& out) const;
    bool saveScreenshot(const std::string& path) const;
    // Shows the frame (a window) or finishes it (offscreen).
    virtual void present() = 0;

    // True while the device of that slot and generation exists.
    static bool isLive(int slot, uint32_t generation);

protected:
    RenderDevice();
    // Subclasses call this once their renderer exists, and retire() before destroying it.
    void attach(SDL_Renderer* renderer, int width, int height);
    void retire();

private:
    SDL_Renderer* renderer_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int slot_ = -1;
    uint32_t generation_ = 0;
};

}  // namespace engine
