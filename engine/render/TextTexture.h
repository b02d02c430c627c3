#pragma once
#include <string>
#include <string_view>

#include "engine/render/DeviceTextures.h"
#include "engine/render/TextStyle.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class RenderDevice;

// A text rasterised once in white and kept as a picture (and as a texture per device);
// drawing tints it. It is rasterised again only when the text or the style changes, so a
// label that stays the same costs one texture copy per frame.
class TextTexture {
public:
    // Longer texts are cut here: no label of the game comes near it.
    static constexpr size_t kMaxBytes = 16384;

    TextTexture() = default;
    ~TextTexture();
    TextTexture(const TextTexture&) = delete;
    TextTexture& operator=(const TextTexture&) = delete;

    // Returns true when the picture must be made again.
    bool set(std::string_view text, const TextStyle& style);
    const std::string& text() const { return text_; }
    const TextStyle& style() const { return style_; }

    // Size of the picture in pixels (0 for an empty text or when no font exists).
    int width();
    int height();
    SDL_Texture* texture(const RenderDevice& device);
    SDL_Surface* surface();

    // How many times the picture was made; tests read it to see the cache work.
    int rasterCount() const { return rasterCount_; }

private:
    void rasterize();
    void release();

    std::string text_;
    TextStyle style_;
    bool dirty_ = true;
    SDL_Surface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int rasterCount_ = 0;
    DeviceTextures textures_;
};

}  // namespace engine
