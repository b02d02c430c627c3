/*
 * Draws a picture either once over its own rectangle or repeated over a chosen area. Setting the
 * sprite fetches the image from the library, and bounds and drawing then work from that held
 * pointer. Both use the same local rectangle, so what is culled matches what is drawn. Tiled
 * drawing splits that rectangle into cells and issues one image draw per cell.
 */
#include "engine/render/SpriteRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {
namespace {
// A tiled sprite never draws more cells than this; more is a content mistake.
constexpr int kMaxTiles = 4096;
constexpr float kMinMultiplier = 1e-3f;
}  // namespace

// An unknown name returns false and leaves out unchanged.
bool enumFromName(std::string_view name, SpriteDrawMode& out) {
    if (name == "Simple") out = SpriteDrawMode::Simple;
    else if (name == "Tiled") out = SpriteDrawMode::Tiled;
    else return false;
    return true;
}

void SpriteRenderer::setSprite(SpriteRef sprite) {
    // An equal reference keeps the image already held, even after SpriteLibrary::clear(); the
    // lookup is repeated only while no image is held.
    if (sprite == sprite_ && (image_ || sprite.empty())) return;
    sprite_ = std::move(sprite);
    // Reads sprite_ because the parameter has just been moved from.
    image_ = sprite_.empty() ? nullptr : SpriteLibrary::get(sprite_.name);
}

Vec2 SpriteRenderer::spriteSize() const { return image_ ? image_->worldSize() : Vec2{}; }

// The pivot is a fraction of the size that lands on the origin: size (2, 1) with pivot (0.5, 0)
// gives x from -1 to 1 and y from 0 to 1.
WorldRect SpriteRenderer::localRect() const {
    Vec2 s = drawMode == SpriteDrawMode::Tiled ? size : spriteSize();
    Vec2 lo{-s.x * pivot.x, -s.y * pivot.y};
    return {lo, lo + s};
}

WorldRect SpriteRenderer::boundsFor(const Affine2& world) const { return WorldRect::transformed(world, localRect()); }

void SpriteRenderer::draw(RenderContext& context, const Affine2& world) {
    if (!image_) return;
    SDL_Texture* texture = image_->texture(context.device());
    if (!texture) return;
    if (drawMode == SpriteDrawMode::Tiled) {
        drawTiled(context, world, texture);
        return;
    }
    context.drawImage(texture, nullptr, image_->width(), image_->height(), world, localRect(), color, flipX, flipY);
}

void SpriteRenderer::drawTiled(RenderContext& context, const Affine2& world, SDL_Texture* texture) {
    float mult = tileMultiplier;
    // Written as a negated comparison so that NaN also falls back to 1, along with zero, negative
    // and tiny values that would make the tile size useless.
    if (!(mult >= kMinMultiplier) || !std::isfinite(mult)) mult = 1.f;
    const int pw = image_->width(), ph = image_->height();
    // A picture 100 pixels wide with a multiplier of 2 gives tiles 0.5 units wide.
    const Vec2 tile{pw / (image_->pixelsPerUnit() * mult), ph / (image_->pixelsPerUnit() * mult)};
    const WorldRect area = localRect();
    if (!(area.width() > 0.f) || !(area.height() > 0.f)) return;
    // Counts round up to include cut cells: 2.2 units over tiles of 0.5 need 5 columns, the last
    // one 0.2 wide.
    float cols = std::ceil(area.width() / tile.x), rows = std::ceil(area.height() / tile.y);
    // Checked while still in floats, before the counts are converted to int.
    if (!(cols * rows <= float(kMaxTiles))) {
        Log::line("tiled sprite " + sprite_.name + " would need " + std::to_string(long(cols * rows)) +
                  " tiles: drawn stretched");
        context.drawImage(texture, nullptr, pw, ph, world, area, color, flipX, flipY);
        return;
    }
    // Cells start at the bottom-left corner; a cell cut at the right or the top shows the
    // left or the bottom part of the picture (its rows count from the top).
    const int nx = int(cols), ny = int(rows);
    for (int j = 0; j < ny; ++j) {
        float y = area.min.y + float(j) * tile.y;
        float ch = std::min(tile.y, area.max.y - y);
        if (ch <= 1e-6f) break;
        // The source is cut in the same proportion as the cell, so the picture keeps its scale; at
        // least one row remains because a source of height 0 would show nothing.
        int srcH = std::max(1, int(std::lround(ph * (ch / tile.y))));
        for (int i = 0; i < nx; ++i) {
            float x = area.min.x + float(i) * tile.x;
            float cw = std::min(tile.x, area.max.x - x);
            // Rounding can make ceil count one column too many; such a sliver is dropped instead
            // of being drawn from a one-pixel source.
            if (cw <= 1e-6f) break;
            int srcW = std::max(1, int(std::lround(pw * (cw / tile.x))));
            // A mirrored cell must take its part from the opposite side: with pw 100 and srcW 40,
            // the source starts at 0 normally and at 60 when flipX is set.
            SDL_Rect src{flipX ? pw - srcW : 0, flipY ? 0 : ph - srcH, srcW, srcH};
            context.drawImage(texture, &src, pw, ph, world, {{x, y}, {x + cw, y + ch}}, color, flipX, flipY);
        }
    }
}

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
    // The cast picks one of the two setSprite overloads. Going through the setter matters, since
    // writing sprite_ alone would leave image_ unresolved.
    t.property("sprite", static_cast<void (SpriteRenderer::*)(SpriteRef)>(&SpriteRenderer::setSprite))
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("drawMode", &SpriteRenderer::drawMode)
        .field("size", &SpriteRenderer::size)
        .field("tileMultiplier", &SpriteRenderer::tileMultiplier)
        .field("pivot", &SpriteRenderer::pivot)
        .field("sortingLayer", &SpriteRenderer::sortingLayer)
        .field("sortingOrder", &SpriteRenderer::sortingOrder);
}

}  // namespace engine
