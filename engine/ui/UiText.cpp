/*
 * Draws a text as one finished picture, plain or with colour runs, and places it in the rect by
 * its alignment. Setting the text decides once whether it has known tags; each draw then works out
 * the pixel scale, hands text and style to the matching texture cache and snaps the block to the
 * pixel grid. The block is kept in drawnBlock_, which the caret is positioned from, so the caret
 * has to be drawn last.
 */
#include "engine/ui/UiText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/UiTextMarkup.h"

namespace engine {
namespace {

// Off-diagonal terms below this count as zero, meaning the text is neither rotated nor skewed.
constexpr float kAxisEpsilon = 1e-4f;
constexpr float kCaretWidth = 3.f;  // canvas units

// The cuts at 0.25 and 0.75 lie between the fractions 0, 0.5 and 1, so the choice does not hang on
// exact float equality.
TextAlignment horizontalOf(UiAlignment a) {
    float x = alignmentFraction(a).x;
    return x < 0.25f ? TextAlignment::Left : (x > 0.75f ? TextAlignment::Right : TextAlignment::Center);
}

// Measures what follows the last line feed, in pixels. An empty last line or a font that cannot be
// had gives 0.
int lastLineWidthOf(const std::string& text, const TextStyle& style) {
    size_t nl = text.rfind('\n');
    std::string last = nl == std::string::npos ? text : text.substr(nl + 1);
    TTF_Font* f = last.empty() ? nullptr : FontLibrary::get(style.font, style.pixelSize);
    int w = 0, h = 0;
    if (f) TTF_SizeUTF8(f, last.c_str(), &w, &h);
    return w;
}

}  // namespace

// Setting the same text again costs only the comparison. The search for '<' spares untagged texts
// the parse, and the runs are thrown away as only the flag is needed here: "a < b" is parsed but
// stays plain.
void UiText::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    std::vector<UiTextMarkup::Run> runs;
    tagged_ = text_.find('<') != std::string::npos && UiTextMarkup::parse(text_, runs);
}

void UiText::draw(RenderContext& context, const Affine2& world) {
    // Cleared first, so that a draw that returns early leaves an empty block and not the one from
    // an earlier frame.
    drawnBlock_ = {};
    if (!rect()) return;
    Color tint = drawnColor();
    if (tint.a <= 0.f) return;
    const WorldRect area = drawRect();
    const float px = pixelsPerCanvasUnit(context, world);
    // Written as a negation so that NaN is refused along with zero and negative scales; px is a
    // divisor further down.
    if (!(px > 0.f)) return;

    TextStyle style;
    style.font = font.name;
    // A fontSize of 32 at 1.5 pixels per unit is rasterised at 48. Size and wrap width are held to
    // at least 1 here because a wrap width of 0 means no wrapping.
    style.pixelSize = std::max(1, int(std::lround(float(fontSize) * px)));
    style.wrapWidth = wrap ? std::max(1, int(std::lround(area.width() * px))) : 0;
    style.alignment = horizontalOf(alignment);

    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    const bool rich = richText && tagged_;
    if (!text_.empty()) {
        if (rich) {
            rich_.set(text_, style, tint);
            texture = rich_.texture(context.device());
            w = rich_.width();
            h = rich_.height();
        } else {
            plain_.set(text_, style);
            texture = plain_.texture(context.device());
            w = plain_.width();
            h = plain_.height();
        }
    }

    // The block in canvas units, placed in the rect, its corner on a whole frame pixel so
    // the picture is copied one to one.
    const Vec2 blockSize{float(w) / px, float(h) / px};
    const Vec2 frac = alignmentFraction(alignment);
    Vec2 lo{area.min.x + (area.width() - blockSize.x) * frac.x, area.min.y + (area.height() - blockSize.y) * frac.y};
    const Affine2 m = context.worldToScreen() * world;
    if (std::fabs(m.b) < kAxisEpsilon && std::fabs(m.c) < kAxisEpsilon && std::fabs(m.a) > 1e-6f &&
        std::fabs(m.d) > 1e-6f) {
        // The corner is the block's left edge at its higher y. Its distance to the nearest whole
        // pixel is divided by the scale to get back to canvas units: at m.a = 2, a corner at 10.6
        // moves to 11 by adding 0.2 to lo.x. Each axis can be corrected alone only because the
        // matrix has no rotation or skew.
        Vec2 corner = m.apply({lo.x, lo.y + blockSize.y});
        lo.x += (std::round(corner.x) - corner.x) / m.a;
        lo.y += (std::round(corner.y) - corner.y) / m.d;
    }
    drawnBlock_ = {lo, lo + blockSize};

    if (texture) {
        // A rich picture already holds its colours, the base colour included, so it is tinted
        // white and takes only the alpha. A plain picture gets its whole colour here.
        Color t = rich ? Color{1.f, 1.f, 1.f, tint.a} : tint;
        context.drawImage(texture, nullptr, w, h, world, drawnBlock_, t);
    }
    if (caretVisible_) {
        int last = text_.empty() ? 0 : (rich ? rich_.lastLineWidth() : lastLineWidthOf(text_, style));
        drawCaret(context, world, style, px, w, last, tint);
    }
}

void UiText::drawCaret(RenderContext& context, const Affine2& world, const TextStyle& style, float px, int blockWidth,
                       int lastLineWidth, Color tint) {
    TTF_Font* f = FontLibrary::get(style.font, style.pixelSize);
    const float lineHeight = (f ? float(TTF_FontHeight(f)) : float(style.pixelSize)) / px;
    const float frac = alignmentFraction(alignment).x;
    // The last line is shifted within the block by the alignment, and the caret stands at its end.
    // For a block of 200 pixels, a last line of 80, centred, at 2 pixels per unit: (120 * 0.5 +
    // 80) / 2 = 70 units from the block's left edge.
    float x = drawnBlock_.min.x + (float(blockWidth - lastLineWidth) * frac + float(lastLineWidth)) / px;
    // Without text the block has no height, so a block one line high and of no width is aligned in
    // the rect instead and stored as the drawn block.
    if (text_.empty()) {
        const WorldRect area = drawRect();
        x = area.min.x + area.width() * frac;
        float y0 = area.min.y + (area.height() - lineHeight) * alignmentFraction(alignment).y;
        drawnBlock_ = {{x, y0}, {x, y0 + lineHeight}};
    }
    // The smaller y is the block's lower edge, where the last line sits.
    const float y = drawnBlock_.min.y;
    auto white = SpriteLibrary::whiteSquare();
    if (!white) return;
    if (SDL_Texture* tex = white->texture(context.device()))
        context.drawImage(tex, nullptr, white->width(), white->height(), world,
                          {{x, y}, {x + kCaretWidth, y + lineHeight}}, tint);
}

void UiText::describe(TypeBuilder<UiText>& t) {
    // Loaded text goes through the setter as well, since a plain field would leave the tag flag
    // unset.
    t.property("text", &UiText::setText)
        .field("font", &UiText::font)
        .field("fontSize", &UiText::fontSize)
        .field("color", &UiText::color)
        .field("alignment", &UiText::alignment)
        .field("wrap", &UiText::wrap)
        .field("richText", &UiText::richText)
        .field("raycastTarget", &UiText::raycastTarget);
    t.op("SetText", &UiText::setText);
}

}  // namespace engine
