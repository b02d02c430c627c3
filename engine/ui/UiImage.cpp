/*
 * Draws a sprite, or a plain coloured rect when there is none, into the area its UiRect was given.
 * setSprite does the library lookup ahead of time, and draw only picks between one quad, stretched
 * or fitted, and the grid of cells in drawTiled. Both paths share the tint and area worked out at
 * the top of draw, which returns early when nothing would be visible.
 */
#include "engine/ui/UiImage.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {
// More cells than this is a content mistake (a multiplier of 0.001): drawn stretched.
constexpr int kMaxTiles = 4096;
constexpr float kMinMultiplier = 1e-3f;
}  // namespace

bool enumFromName(std::string_view name, UiImageType& out) {
    if (name == "Simple") out = UiImageType::Simple;
    else if (name == "Tiled") out = UiImageType::Tiled;
    else return false;
    return true;
}

void UiImage::setSprite(SpriteRef sprite) {
    // Setting the same sprite again costs no lookup, but a name whose lookup gave no image is
    // tried again.
    if (sprite == sprite_ && (image_ || sprite.empty())) return;
    sprite_ = std::move(sprite);
    image_ = sprite_.empty() ? nullptr : SpriteLibrary::get(sprite_.name);
}

void UiImage::setNativeSize() {
    UiRect* r = rect();
    if (!r || !image_) return;
    r->setSize({float(image_->width()), float(image_->height())});
}

void UiImage::draw(RenderContext& context, const Affine2& world) {
    lastTileCount_ = 0;
    if (!rect()) return;
    const Color tint = drawnColor();
    if (tint.a <= 0.f) return;
    WorldRect area = drawRect();
    // Written as negated comparisons so that a NaN size is rejected along with zero and negative
    // ones.
    if (!(area.width() > 0.f) || !(area.height() > 0.f)) return;

    // Without a sprite the white square takes the tint as it is, which gives a plain fill.
    const std::shared_ptr<SpriteImage>& img = image_ ? image_ : SpriteLibrary::whiteSquare();
    if (!img) return;
    SDL_Texture* texture = img->texture(context.device());
    if (!texture) return;
    if (image_ && type == UiImageType::Tiled) {
        drawTiled(context, world, texture, area, tint);
        return;
    }
    if (image_ && preserveAspect && img->height() > 0) {
        float aspect = float(img->width()) / float(img->height());
        Vec2 c = area.center();
        float w = area.width(), h = area.height();
        // The side that is too long shrinks: a square picture in a 200 x 100 rect becomes 100 x
        // 100, and a 2:1 picture in a 100 x 100 rect becomes 100 x 50.
        if (w / h > aspect) w = h * aspect;
        else h = w / aspect;
        area = WorldRect::centered(c, {w, h});
    }
    context.drawImage(texture, nullptr, img->width(), img->height(), world, area, tint);
}

void UiImage::drawTiled(RenderContext& context, const Affine2& world, SDL_Texture* texture, const WorldRect& area,
                        Color tint) {
    float mult = pixelsPerUnitMultiplier;
    // NaN, infinite, negative and tiny multipliers count as 1, which keeps the division below
    // meaningful.
    if (!(mult >= kMinMultiplier) || !std::isfinite(mult)) mult = 1.f;
    const int pw = image_->width(), ph = image_->height();
    const Vec2 tile{float(pw) / mult, float(ph) / mult};
    // Rounded up so that a partly visible cell counts: a 64-pixel picture at multiplier 2 makes
    // 32-unit cells, and a width of 100 takes 4 columns, the last one 4 units wide.
    const float cols = std::ceil(area.width() / tile.x), rows = std::ceil(area.height() / tile.y);
    // Checked while still in floats, before the casts to int below, which a huge count would
    // overflow.
    if (!(cols * rows <= float(kMaxTiles))) {
        if (!tooManyTilesReported_)
            Log::line(gameObject().path() + ": tiled image " + sprite_.name + " would need " +
                      std::to_string(static_cast<long long>(cols * rows)) + " cells: drawn stretched");
        // Reported once per image, since draw would otherwise repeat the line every time.
        tooManyTilesReported_ = true;
        context.drawImage(texture, nullptr, pw, ph, world, area, tint);
        lastTileCount_ = 1;
        return;
    }
    const int nx = int(cols), ny = int(rows);
    for (int j = 0; j < ny; ++j) {
        float y = area.min.y + float(j) * tile.y;
        float ch = std::min(tile.y, area.max.y - y);
        // The rounding up can leave a last row of practically no height, which is not worth a draw
        // call.
        if (ch <= 1e-4f) break;
        int srcH = std::max(1, int(std::lround(float(ph) * (ch / tile.y))));
        for (int i = 0; i < nx; ++i) {
            float x = area.min.x + float(i) * tile.x;
            float cw = std::min(tile.x, area.max.x - x);
            if (cw <= 1e-4f) break;
            // The source is cut in the same proportion as the cell, so the picture keeps its
            // scale: 4 of 32 units takes 8 of 64 pixels. At least one pixel is kept, as a thin
            // cell could round to none.
            int srcW = std::max(1, int(std::lround(float(pw) * (cw / tile.x))));
            // Picture rows count from the top: a cell cut at the top shows the bottom part.
            SDL_Rect src{0, ph - srcH, srcW, srcH};
            context.drawImage(texture, &src, pw, ph, world, {{x, y}, {x + cw, y + ch}}, tint);
            ++lastTileCount_;
        }
    }
}

void UiImage::describe(TypeBuilder<UiImage>& t) {
    t.property("sprite", static_cast<void (UiImage::*)(SpriteRef)>(&UiImage::setSprite))
        .field("color", &UiImage::color)
        .field("type", &UiImage::type)
        .field("pixelsPerUnitMultiplier", &UiImage::pixelsPerUnitMultiplier)
        .field("preserveAspect", &UiImage::preserveAspect)
        .field("raycastTarget", &UiImage::raycastTarget);
}

}  // namespace engine
