#pragma once
#include <memory>
#include <string_view>

#include "engine/assets/AssetName.h"
#include "engine/render/SpriteImage.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

template <typename T>
class TypeBuilder;

enum class UiImageType { Simple, Tiled };
bool enumFromName(std::string_view name, UiImageType& out);

// A sprite filling its rect. Simple stretches the picture over the rect (or fits it,
// centred, with preserveAspect); Tiled fills the rect with copies of the picture, each
// its size in pixels over pixelsPerUnitMultiplier canvas units, from the lower-left
// corner, cells cut at the top and right edges showing the matching part. Without a
// sprite the rect is filled with the colour; a missing sprite shows the placeholder.
class UiImage : public UiGraphic {
public:
    UiImageType type = UiImageType::Simple;
    float pixelsPerUnitMultiplier = 1.f;
    bool preserveAspect = false;

    // Resolved once here, never while drawing.
    void setSprite(SpriteRef sprite);
    void setSprite(std::string_view name) { setSprite(SpriteRef{std::string(name)}); }
    const SpriteRef& sprite() const { return sprite_; }
    const std::shared_ptr<SpriteImage>& image() const { return image_; }
    // Sizes the rect to the sprite's pixels (canvas units).
    void setNativeSize();

    // The number of cells the last tiled draw used (tests read it).
    int lastTileCount() const { return lastTileCount_; }

    void draw(RenderContext& context, const Affine2& world) override;

    static void describe(TypeBuilder<UiImage>& t);

private:
    void drawTiled(RenderContext& context, const Affine2& world, SDL_Texture* texture, const WorldRect& area,
                   Color tint);

    SpriteRef sprite_;
    std::shared_ptr<SpriteImage> image_;
    int lastTileCount_ = 0;
    bool tooManyTilesReported_ = false;
};

}  // namespace engine
