/*
 * Shows a picture handed over in memory rather than one from the content folder. loadPicture
 * decodes the bytes into image_, and draw stretches that image over the rect, asking it for a
 * texture of the device in use.
 */
#include "engine/ui/UiRawImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SdlLibraries.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

bool UiRawImage::loadPicture(std::string_view bytes, std::string_view name) {
    SdlLibraries::ensureImages();
    SDL_Surface* surface = nullptr;
    // SDL takes the length as an int, so a longer buffer is refused before the cast. Empty or
    // refused bytes leave surface null and end at the placeholder.
    if (!bytes.empty() && bytes.size() <= static_cast<size_t>(INT32_MAX))
        if (SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())))
            surface = IMG_Load_RW(rw, 1);
    std::shared_ptr<SpriteImage> img = surface ? SpriteImage::fromSurface(std::string(name), surface) : nullptr;
    if (!img) {
        Log::line(gameObject().path() + ": picture " + std::string(name) + " cannot be read (" +
                  std::to_string(bytes.size()) + " bytes): showing the placeholder");
        image_ = SpriteLibrary::placeholder();
        return false;
    }
    image_ = std::move(img);
    return true;
}

void UiRawImage::draw(RenderContext& context, const Affine2& world) {
    if (!image_ || !rect()) return;
    const Color tint = drawnColor();
    const WorldRect area = drawRect();
    // Written as negated comparisons so that a NaN width or height is rejected too.
    if (tint.a <= 0.f || !(area.width() > 0.f) || !(area.height() > 0.f)) return;
    if (SDL_Texture* texture = image_->texture(context.device()))
        context.drawImage(texture, nullptr, image_->width(), image_->height(), world, area, tint);
}

void UiRawImage::describe(TypeBuilder<UiRawImage>& t) {
    t.field("color", &UiRawImage::color).field("raycastTarget", &UiRawImage::raycastTarget);
}

}  // namespace engine
