#pragma once
#include <string>

#include "engine/assets/AssetName.h"
#include "engine/render/TextStyle.h"
#include "engine/render/TextTexture.h"
#include "engine/tween/TweenableText.h"
#include "engine/ui/UiAlignment.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRichTextTexture.h"

namespace engine {

template <typename T>
class TypeBuilder;

// A text in its rect: fontSize in canvas units, lines broken at line feeds and (with
// wrap) at the rect's width, the block placed in the rect by `alignment` (lines aligned
// left, centre or right within it), tinted by the colour. With richText, colour tags
// (UiTextMarkup) colour parts of it. Text that overflows the rect is still drawn.
//
// The picture is rasterised at the frame's own pixel scale (so it is sharp) through
// render's cached text textures, and again only when the text, the font, the size, the
// wrap width or the frame's scale change; a plain colour change or fade is a tint. Scale
// tweens of the object stretch the finished picture instead of rasterising anew.
class UiText : public UiGraphic, public TweenableText {
public:
    FontRef font;
    int fontSize = 32;
    UiAlignment alignment = UiAlignment::MiddleCenter;
    bool wrap = true;
    bool richText = true;

    void setText(std::string text);
    const std::string& text() const { return text_; }

    // A caret after the last character (an input field blinks it).
    void setCaretVisible(bool visible) { caretVisible_ = visible; }
    bool caretVisible() const { return caretVisible_; }

    // How many times this text's picture was made, over its life.
    int rasterCount() const { return plain_.rasterCount() + rich_.rasterCount(); }
    // The block drawn last, in the object's space (canvas units).
    const WorldRect& drawnBlock() const { return drawnBlock_; }

    void draw(RenderContext& context, const Affine2& world) override;

    std::string tweenText() const override { return text_; }
    void setTweenText(const std::string& text) override { setText(text); }

    static void describe(TypeBuilder<UiText>& t);

private:
    void drawCaret(RenderContext& context, const Affine2& world, const TextStyle& style, float pixelsPerUnit,
                   int blockWidth, int lastLineWidth, Color tint);

    std::string text_;
    bool tagged_ = false;  // the text has tags UiTextMarkup knows
    TextTexture plain_;
    UiRichTextTexture rich_;
    WorldRect drawnBlock_{};
    bool caretVisible_ = false;
};

}  // namespace engine
