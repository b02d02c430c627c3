#pragma once
#include <memory>
#include <string_view>

#include "engine/assets/AssetName.h"
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteImage.h"

namespace engine {

template <typename T>
class TypeBuilder;

enum class SpriteDrawMode { Simple, Tiled };
bool enumFromName(std::string_view name, SpriteDrawMode& out);

// Draws one sprite (a picture by name) tinted by a colour, optionally mirrored. Its size at
// scale 1 is the picture's size in pixels over 100 pixels per unit. Tiled, it fills `size`
// world units with copies of the picture, each pixels / (100 * tileMultiplier) units big;
// cells cut by the edge show the matching part of the picture.
class SpriteRenderer : public Renderer {
public:
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{1.f, 1.f};        // tiled mode: the area filled, world units at scale 1
    float tileMultiplier = 1.f; // tiled mode: pixels-per-unit multiplier of each copy
    Vec2 pivot{0.5f, 0.5f};     // the point of the picture at the object's position, 0..1

    // The name is resolved once here, never while drawing. An empty name draws nothing; a
    // missing picture draws the placeholder.
    void setSprite(SpriteRef sprite);
    void setSprite(std::string_view name) { setSprite(SpriteRef{std::string(name)}); }
    const SpriteRef& sprite() const { return sprite_; }
    const std::shared_ptr<SpriteImage>& image() const { return image_; }
    // The sprite's own size in world units at scale 1 (zero without a sprite).
    Vec2 spriteSize() const;
    // The rectangle drawn, in the object's space.
    WorldRect localRect() const;

    WorldRect boundsFor(const Affine2& world) const override;
    void draw(RenderContext& context, const Affine2& world) override;
    void setAnimatedAlpha(float alpha) override { color.a = alpha; }

    static void describe(TypeBuilder<SpriteRenderer>& t);

private:
    void drawTiled(RenderContext& context, const Affine2& world, SDL_Texture* texture);

    SpriteRef sprite_;
    std::shared_ptr<SpriteImage> image_;
};

}  // namespace engine
