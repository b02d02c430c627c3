#pragma once
#include <memory>

#include "engine/render/RenderDevice.h"

struct SDL_Surface;

namespace engine {

// Draws into a surface in memory through SDL's software renderer: no display, no video
// driver, and the same bytes for the same frame on every run.
class OffscreenDevice final : public RenderDevice {
public:
    // Null (with one log line) when the size is not positive or SDL refuses.
    static std::unique_ptr<OffscreenDevice> create(int width, int height);
    ~OffscreenDevice() override;

    bool isWindow() const override { return false; }
    void present() override;

private:
    OffscreenDevice() = default;
    SDL_Surface* surface_ = nullptr;
};

}  // namespace engine
