/*
 * Converts text settings in world units into a pixel style for the current screen scale, then
 * sizes the resulting picture back into world units. Bounds and drawing both go through the same
 * refresh, which updates the cached texture and rectangle together.
 */
#include "engine/render/TextRenderer.h"

#include <SDL.h>

#include <cmath>

#include "engine/assets/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"

namespace engine {

TextStyle TextRenderer::styleAt(float screenPixelsPerUnit) const {
    float ppu = pixelsPerUnit > 1e-3f ? pixelsPerUnit : 100.f;
    // With fontSize 40, pixelsPerUnit 100 and a screen scale of 150, the factor is 1.5 and the
    // font is rasterised at 60 pixels.
    float scale = screenPixelsPerUnit / ppu;
    TextStyle s;
    s.font = font.name;
    s.pixelSize = std::max(1, int(std::lround(float(fontSize) * scale)));
    // A tiny positive width is held at 1, because rounding to 0 would switch wrapping off.
    s.wrapWidth = wrapWidth > 0.f ? std::max(1, int(std::lround(wrapWidth * screenPixelsPerUnit))) : 0;
    s.alignment = alignment;
    return s;
}

void TextRenderer::refresh(float screenPixelsPerUnit) const {
    if (!(screenPixelsPerUnit > 0.f)) screenPixelsPerUnit = pixelsPerUnit > 1e-3f ? pixelsPerUnit : 100.f;
    texture_.set(text_, styleAt(screenPixelsPerUnit));
    // Asking for the width rasterises any pending change, so set() must come first. A picture 300
    // pixels wide at 150 pixels per unit measures 2 units.
    Vec2 size{texture_.width() / screenPixelsPerUnit, texture_.height() / screenPixelsPerUnit};
    Vec2 lo{-size.x * pivot.x, -size.y * pivot.y};
    localRect_ = {lo, lo + size};
}

WorldRect TextRenderer::localRect() const {
    const Camera* c = Camera::main();
    refresh(c ? c->pixelsPerUnit() : pixelsPerUnit);
    return localRect_;
}

WorldRect TextRenderer::boundsFor(const Affine2& world) const { return WorldRect::transformed(world, localRect()); }

void TextRenderer::draw(RenderContext& context, const Affine2& world) {
    // Leaving before refresh() spares rasterising a text that would not be seen.
    if (text_.empty() || color.a <= 0.f) return;
    refresh(context.pixelsPerUnit());
    SDL_Texture* tex = texture_.texture(context.device());
    if (!tex) return;
    context.drawImage(tex, nullptr, texture_.width(), texture_.height(), world, localRect_, color);
}

void TextRenderer::describe(TypeBuilder<TextRenderer>& t) {
    t.property("text", &TextRenderer::setText)
        .field("color", &TextRenderer::color)
        .field("font", &TextRenderer::font)
        .field("fontSize", &TextRenderer::fontSize)
        .field("pixelsPerUnit", &TextRenderer::pixelsPerUnit)
        .field("alignment", &TextRenderer::alignment)
        .field("wrapWidth", &TextRenderer::wrapWidth)
        .field("pivot", &TextRenderer::pivot)
        .field("sortingLayer", &TextRenderer::sortingLayer)
        .field("sortingOrder", &TextRenderer::sortingOrder);
}

}  // namespace engine
