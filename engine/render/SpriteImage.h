#pragma once
#include <memory>
#include <string>

#include "engine/core/Vec2.h"
#include "engine/render/DeviceTextures.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class RenderDevice;

// One loaded picture: its pixels (kept, so any device can make a texture and headless runs
// still know the size), its size in world units, and its textures per device.
class SpriteImage {
public:
    static constexpr float kPixelsPerUnit = 100.f;

    // Takes the surface (any format; converted to 32-bit ARGB). Null surface: null.
    static std::shared_ptr<SpriteImage> fromSurface(std::string name, SDL_Surface* surface, bool placeholder = false);
    ~SpriteImage();
    SpriteImage(const SpriteImage&) = delete;
    SpriteImage& operator=(const SpriteImage&) = delete;

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    float pixelsPerUnit() const { return kPixelsPerUnit; }
    // Size at scale 1 in world units.
    Vec2 worldSize() const { return {width_ / kPixelsPerUnit, height_ / kPixelsPerUnit}; }
    // True for the checker shown in place of a missing or broken picture.
    bool isPlaceholder() const { return placeholder_; }
    SDL_Surface* surface() const { return surface_; }

    // Made on first use for each device: alpha blending, linear filtering.
    SDL_Texture* texture(const RenderDevice& device) const;

private:
    SpriteImage() = default;
    std::string name_;
    SDL_Surface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool placeholder_ = false;
    mutable DeviceTextures textures_;
};

}  // namespace engine
