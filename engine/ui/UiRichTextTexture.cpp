/*
 * Draws marked-up, multi-coloured text into one SDL surface and hands out textures made from it.
 * set() only records the input and marks it dirty; the first getter afterwards rasterizes. That
 * step parses the markup into coloured runs, splits them into paragraphs, wraps these into lines,
 * measures the lines and blits each piece into place. The surface is owned here and freed at the
 * next rasterize or release, so callers must not keep its pointer across a change of text.
 */
#include "engine/ui/UiRichTextTexture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/UiTextMarkup.h"

namespace engine {
namespace {

struct Piece {
    std::string text;
    SDL_Color color;
};

bool sameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool isSpace(char c) { return c == ' ' || c == '\t'; }

// An SDL_ttf failure counts as zero width, so the layout carries on without that text.
int measure(TTF_Font* font, const std::string& text) {
    if (text.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// A word or a stretch of spaces, possibly in several colours.
struct Chunk {
    std::vector<Piece> pieces;
    bool spaces = false;
    int width = 0;
};

void appendPiece(std::vector<Piece>& line, const Piece& p) {
    if (p.text.empty()) return;
    // Neighbours of one colour are joined so they are rendered and measured as a single string.
    if (!line.empty() && sameColor(line.back().color, p.color)) line.back().text += p.text;
    else line.push_back(p);
}

// Breaks one paragraph (no line feeds) into lines no wider than wrap (0: one line).
void wrapParagraph(TTF_Font* font, const std::vector<Piece>& para, int wrap, std::vector<std::vector<Piece>>& lines) {
    std::vector<Chunk> chunks;
    for (const Piece& p : para) {
        size_t i = 0;
        while (i < p.text.size()) {
            bool sp = isSpace(p.text[i]);
            size_t j = i;
            while (j < p.text.size() && isSpace(p.text[j]) == sp) ++j;
            Piece part{p.text.substr(i, j - i), p.color};
            // A new chunk starts only where spaces and non-spaces meet, not where the colour
            // changes. A word half red and half white is therefore one chunk with two pieces and
            // cannot be broken in the middle.
            if (chunks.empty() || chunks.back().spaces != sp) chunks.push_back(Chunk{{}, sp, 0});
            chunks.back().pieces.push_back(std::move(part));
            i = j;
        }
    }
    for (Chunk& c : chunks)
        for (const Piece& p : c.pieces) c.width += measure(font, p.text);

    std::vector<Piece> line;
    int lineWidth = 0;
    const Chunk* pendingSpaces = nullptr;
    for (const Chunk& c : chunks) {
        // Spaces are placed with the word after them: those at a break and at the end of
        // the paragraph drop out; those that open it stay.
        if (c.spaces) {
            pendingSpaces = &c;
            continue;
        }
        int spaceWidth = pendingSpaces ? pendingSpaces->width : 0;
        // Example: wrap 100, line at 60, space 5, word 40 makes 105, so the line ends, the space
        // is dropped and the word opens the next line at width 40. A word wider than wrap stays
        // whole on its own line and sticks out, since an empty line is never broken.
        if (wrap > 0 && !line.empty() && lineWidth + spaceWidth + c.width > wrap) {
            lines.push_back(std::move(line));
            line.clear();
            lineWidth = 0;
            pendingSpaces = nullptr;
            spaceWidth = 0;
        }
        if (pendingSpaces)
            for (const Piece& p : pendingSpaces->pieces) appendPiece(line, p);
        for (const Piece& p : c.pieces) appendPiece(line, p);
        lineWidth += spaceWidth + c.width;
        pendingSpaces = nullptr;
    }
    // Added even when empty, so a blank paragraph still takes up one line of height.
    lines.push_back(std::move(line));
}

// Copies src onto dst at (x, y), keeping whichever pixel covers more: glyphs of
// neighbouring pieces may overlap by a pixel and neither may cut the other.
void blitMax(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    for (int row = 0; row < src->h; ++row) {
        int dy = y + row;
        if (dy < 0 || dy >= dst->h) continue;
        auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + row * src->pitch);
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch);
        for (int col = 0; col < src->w; ++col) {
            int dx = x + col;
            if (dx < 0 || dx >= dst->w) continue;
            // The top byte is the alpha, which holds only for ARGB8888; both surfaces must be in
            // that format.
            if ((s[col] >> 24) > (d[dx] >> 24)) d[dx] = s[col];
        }
    }
}

}  // namespace

UiRichTextTexture::~UiRichTextTexture() { release(); }

void UiRichTextTexture::release() {
    textures_.clear();
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    width_ = height_ = lastLineWidth_ = 0;
}

bool UiRichTextTexture::set(std::string_view markup, const TextStyle& style, Color baseColor) {
    if (markup.size() > kMaxBytes) markup = markup.substr(0, kMaxBytes);
    const uint8_t base[3] = {baseColor.r8(), baseColor.g8(), baseColor.b8()};
    // Returns dirty_ rather than false, so unchanged input still reports true until a getter has
    // rasterized it. The base colour's alpha is not compared, as the base is drawn opaque.
    if (markup == markup_ && style == style_ && std::equal(base, base + 3, base_)) return dirty_;
    markup_.assign(markup);
    style_ = style;
    std::copy(base, base + 3, base_);
    dirty_ = true;
    return true;
}

void UiRichTextTexture::rasterize() {
    // Cleared first, so a missing font or a failed surface is not tried again at every getter
    // call; the sizes then stay 0 until set() gets something different.
    dirty_ = false;
    release();
    if (markup_.empty()) return;
    TTF_Font* font = FontLibrary::get(style_.font, style_.pixelSize);
    if (!font) return;

    std::vector<UiTextMarkup::Run> runs;
    UiTextMarkup::parse(markup_, runs);
    const SDL_Color base{base_[0], base_[1], base_[2], 255};
    std::vector<std::vector<Piece>> paragraphs(1);
    for (const auto& run : runs) {
        SDL_Color c = run.color ? SDL_Color{run.color->r8(), run.color->g8(), run.color->b8(), run.color->a8()} : base;
        size_t start = 0;
        // The bound includes size() so that a run ending in a line feed gets one last, empty part,
        // where the search finds no more feeds and leaves the loop.
        while (start <= run.text.size()) {
            size_t nl = run.text.find('\n', start);
            std::string part = run.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            if (!part.empty() && part.back() == '\r') part.pop_back();
            if (!part.empty()) paragraphs.back().push_back({std::move(part), c});
            if (nl == std::string::npos) break;
            // Only a line feed opens a paragraph; the next run continues the last one, so a colour
            // change does not break the line.
            paragraphs.emplace_back();
            start = nl + 1;
        }
    }
    std::vector<std::vector<Piece>> lines;
    for (const auto& para : paragraphs) wrapParagraph(font, para, style_.wrapWidth, lines);

    std::vector<int> widths;
    int blockWidth = 0;
    for (auto& line : lines) {
        int w = 0;
        // Measured again from the finished pieces, because joining may have changed their widths
        // and these are the strings that get drawn.
        for (const Piece& p : line) w += measure(font, p.text);
        widths.push_back(w);
        blockWidth = std::max(blockWidth, w);
    }
    if (blockWidth <= 0) return;  // only line feeds and spaces: nothing to see
    ++rasterCount_;
    const int skip = TTF_FontLineSkip(font);
    // The last line needs the font's height rather than a full skip: three lines with skip 30 and
    // height 28 give 30 * 2 + 28 = 88.
    const int blockHeight = skip * (static_cast<int>(lines.size()) - 1) + TTF_FontHeight(font);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, blockWidth, blockHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        Log::line(std::string("cannot make a text picture: ") + SDL_GetError());
        return;
    }
    SDL_FillRect(out, nullptr, 0);
    const float alignFraction = style_.alignment == TextAlignment::Center  ? 0.5f
                                : style_.alignment == TextAlignment::Right ? 1.f
                                                                           : 0.f;
    for (size_t li = 0; li < lines.size(); ++li) {
        // The free space is shared out by the alignment: a line of 60 in a block of 100 starts at
        // 0, 20 or 40 for left, centre and right.
        int x = static_cast<int>(static_cast<float>(blockWidth - widths[li]) * alignFraction);
        const int y = static_cast<int>(li) * skip;
        for (const Piece& p : lines[li]) {
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, p.text.c_str(), p.color);
            if (!glyphs) {
                Log::line("text cannot be drawn (" + std::string(TTF_GetError()) + "): " + p.text.substr(0, 40));
                continue;
            }
            // blitMax reads pixels as 32-bit ARGB, so any other format is converted first; the
            // converted copy is a second surface and is freed separately below.
            SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                                    ? glyphs
                                    : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
            if (argb) blitMax(argb, out, x, y);
            if (argb && argb != glyphs) SDL_FreeSurface(argb);
            SDL_FreeSurface(glyphs);
            // Advancing by the measured width, not the glyph surface's, keeps the pieces in step
            // with the widths used for the block and the alignment.
            x += measure(font, p.text);
        }
    }
    surface_ = out;
    width_ = blockWidth;
    height_ = blockHeight;
    lastLineWidth_ = widths.back();
}

int UiRichTextTexture::width() {
    if (dirty_) rasterize();
    return width_;
}

int UiRichTextTexture::height() {
    if (dirty_) rasterize();
    return height_;
}

int UiRichTextTexture::lastLineWidth() {
    if (dirty_) rasterize();
    return lastLineWidth_;
}

SDL_Surface* UiRichTextTexture::surface() {
    if (dirty_) rasterize();
    return surface_;
}

SDL_Texture* UiRichTextTexture::texture(const RenderDevice& device) {
    if (dirty_) rasterize();
    return textures_.findOrCreate(device, surface_, "a text texture");
}

}  // namespace engine
