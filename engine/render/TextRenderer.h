#pragma once
#include <string>

#include "engine/assets/AssetName.h"
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextStyle.h"
#include "engine/render/TextTexture.h"

namespace engine {

template <typename T>
class TypeBuilder;

// A text placed in the world: lines broken at line feeds and, with a wrap width, between
// words; aligned within the block; tinted by a colour. fontSize is in pixels at
// pixelsPerUnit pixels per world unit (100: a size of 50 is half a unit high). The
// picture is rasterised at the frame's own scale, so it stays sharp, and only again when
// the text, the font, the size or the frame's scale changes.
class TextRenderer : public Renderer {
public:
    Color color = Color::white();
    FontRef font;
    int fontSize = 40;
    float pixelsPerUnit = 100.f;
    TextAlignment alignment = TextAlignment::Center;
    float wrapWidth = 0.f;     // world units; 0 breaks only at line feeds
    Vec2 pivot{0.5f, 0.5f};    // the point of the text block at the object's position

    void setText(std::string text) { text_ = std::move(text); }
    const std::string& text() const { return text_; }

    // The block in the object's space at the scale of the main camera's frame (the scale
    // it is drawn at), or at pixelsPerUnit without a camera.
    WorldRect localRect() const;
    TextTexture& texture() { return texture_; }

    WorldRect boundsFor(const Affine2& world) const override;
    void draw(RenderContext& context, const Affine2& world) override;
    void setAnimatedAlpha(float alpha) override { color.a = alpha; }

    static void describe(TypeBuilder<TextRenderer>& t);

private:
    TextStyle styleAt(float screenPixelsPerUnit) const;
    // Rasterises when the text or the style at that scale changed; a cache, so const.
    void refresh(float screenPixelsPerUnit) const;

    std::string text_;
    mutable TextTexture texture_;
    mutable WorldRect localRect_{};
};

}  // namespace engine
