#pragma once
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/render/DeviceTextures.h"
#include "engine/render/TextStyle.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class RenderDevice;

// A text with colour tags (UiTextMarkup) rasterised once, its runs in their own colours
// and the untagged text in the base colour, kept as a picture and as a texture per
// device, the way render's TextTexture keeps plain texts. Lines break at line feeds and,
// with a wrap width, between words (a word wider than the width stands alone); each line
// is aligned within the block. It is made again only when the markup, the style or the
// base colour's red, green or blue change; alpha is left to the tint at draw time.
class UiRichTextTexture {
public:
    static constexpr size_t kMaxBytes = 16384;

    UiRichTextTexture() = default;
    ~UiRichTextTexture();
    UiRichTextTexture(const UiRichTextTexture&) = delete;
    UiRichTextTexture& operator=(const UiRichTextTexture&) = delete;

    // Returns true when the picture must be made again.
    bool set(std::string_view markup, const TextStyle& style, Color baseColor);

    int width();
    int height();
    // Width in pixels of the last line, for a caret after the text.
    int lastLineWidth();
    SDL_Texture* texture(const RenderDevice& device);
    SDL_Surface* surface();
    int rasterCount() const { return rasterCount_; }

private:
    void rasterize();
    void release();

    std::string markup_;
    TextStyle style_;
    uint8_t base_[3] = {255, 255, 255};
    bool dirty_ = true;
    SDL_Surface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int lastLineWidth_ = 0;
    int rasterCount_ = 0;
    DeviceTextures textures_;
};

}  // namespace engine
