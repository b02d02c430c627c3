/*
 * Keeps a text and its style and turns them into a white picture only when someone asks for its
 * size or pixels. Setting new content just marks the picture dirty, and the getters rasterise
 * before answering, so several changes in a row cost one rasterisation.
 */
#include "engine/render/TextTexture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderDevice.h"

namespace engine {

TextTexture::~TextTexture() { release(); }

void TextTexture::release() {
    // These textures were made from the old surface and would otherwise keep showing the previous
    // text.
    textures_.clear();
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    width_ = height_ = 0;
}

bool TextTexture::set(std::string_view text, const TextStyle& style) {
    // Cutting before the comparison lets an overlong text match its stored, already cut copy when
    // it is set again.
    if (text.size() > kMaxBytes) text = text.substr(0, kMaxBytes);
    // Unchanged content still reports true while an earlier change waits to be rasterised.
    if (text == text_ && style == style_) return dirty_;
    text_.assign(text);
    style_ = style;
    dirty_ = true;
    return true;
}

void TextTexture::rasterize() {
    // Cleared before any early return, so a missing font or failed rendering is not retried until
    // the text or style changes.
    dirty_ = false;
    release();
    if (text_.empty()) return;
    TTF_Font* font = FontLibrary::get(style_.font, style_.pixelSize);
    if (!font) return;
    ++rasterCount_;
    int align = style_.alignment == TextAlignment::Center  ? TTF_WRAPPED_ALIGN_CENTER
                : style_.alignment == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_LEFT;
    // Alignment is a setting of the shared font: set it for each picture.
    TTF_SetFontWrappedAlign(font, align);
    SDL_Color white{255, 255, 255, 255};
    int wrap = style_.wrapWidth > 0 ? style_.wrapWidth : 0;
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), white, static_cast<Uint32>(wrap));
    if (!s) {
        Log::line("text cannot be drawn (" + std::string(TTF_GetError()) + "): " + text_.substr(0, 40));
        return;
    }
    surface_ = s;
    width_ = s->w;
    height_ = s->h;
}

int TextTexture::width() {
    if (dirty_) rasterize();
    return width_;
}

int TextTexture::height() {
    if (dirty_) rasterize();
    return height_;
}

SDL_Surface* TextTexture::surface() {
    if (dirty_) rasterize();
    return surface_;
}

SDL_Texture* TextTexture::texture(const RenderDevice& device) {
    if (dirty_) rasterize();
    return textures_.findOrCreate(device, surface_, "a text texture");
}

}  // namespace engine
