/*
 * Draws a preview sheet of the sprites whose names match the filter and writes it as a PNG. Cells
 * are placed first, left to right in rows, because the sheet's height is known only after the last
 * row; pixels and labels are then drawn into the finished layout. sprites and images run in
 * parallel: images[i] must be the picture of sprites[i]. Without a usable font the sheet is still
 * written, just without names.
 */
#include "ContactSheet.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "PngWriter.h"

namespace assetgen {
namespace {
constexpr int kSheetWidth = 1800;
constexpr int kLabel = 14;
constexpr int kGap = 8;
const char* const kFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                              "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf"};

// The filter is a comma-separated list of name parts; empty shows everything.
bool matches(const std::string& name, const std::string& filter) {
    if (filter.empty()) return true;
    size_t start = 0;
    while (start <= filter.size()) {
        size_t comma = filter.find(',', start);
        std::string part = filter.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // The match is case-sensitive and may fall anywhere in the name. Empty parts are skipped,
        // since an empty string is found in every name: "coin,,gem" matches names with either
        // word, and "," alone matches nothing.
        if (!part.empty() && name.find(part) != std::string::npos) return true;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return false;
}

// Mixes a source pixel over an opaque background by its alpha, rounding to nearest. A value of 200
// at alpha 128 over 225 gives 212. Pixels off the sheet are dropped, which cuts off labels that
// run past its edge.
void blendPixel(Image& dst, int x, int y, const uint8_t* src) {
    if (x < 0 || y < 0 || x >= dst.width || y >= dst.height) return;
    uint8_t* d = dst.pixel(x, y);
    double a = src[3] / 255.0;
    for (int k = 0; k < 3; ++k) d[k] = uint8_t(src[k] * a + d[k] * (1 - a) + 0.5);
    d[3] = 255;
}
}  // namespace

bool writeContactSheet(const std::vector<SpriteDef>& sprites, const std::vector<Image>& images,
                       const std::string& path, int maxSide, int zoom, const std::string& filter, std::string* error) {
    zoom = std::max(1, zoom);
    struct Cell {
        size_t index;
        int x, y, w, h, step;
    };
    // Tiling sprites are shown two by two, so a seam would show.
    std::vector<Image> shown(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        if (!sprites[i].tileX && !sprites[i].tileY) continue;
        const Image& t = images[i];
        shown[i] = Image(t.width * 2, t.height * 2);
        for (int py = 0; py < t.height * 2; ++py)
            for (int px = 0; px < t.width * 2; ++px) {
                const uint8_t* s = t.pixel(px % t.width, py % t.height);
                std::copy(s, s + 4, shown[i].pixel(px, py));
            }
    }
    // Only tiling sprites got a doubled copy; an empty entry, with width 0, means the original is
    // used.
    auto imageOf = [&](size_t i) -> const Image& { return shown[i].width ? shown[i] : images[i]; };
    std::vector<Cell> cells;
    int x = kGap, y = kGap, rowHeight = 0;
    for (size_t i = 0; i < sprites.size(); ++i) {
        if (!matches(sprites[i].name, filter)) continue;
        const Image& img = imageOf(i);
        // Finds the smallest whole step at which both sides fit: with maxSide 256, a width of 600
        // gives 300 at step 2 and 200 at step 3, so 3 is used. Zoom is applied afterwards and can
        // make the cell larger than maxSide.
        int step = 1;
        while (img.width / step > maxSide || img.height / step > maxSide) ++step;
        // At least 90 is reserved across so that short labels beside narrow sprites do not
        // collide. The picture itself keeps its own width.
        int w = std::max(img.width * zoom / step, 90), h = img.height * zoom / step + kLabel + 4;
        if (x + w + kGap > kSheetWidth) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        cells.push_back({i, x, y, img.width * zoom / step, img.height * zoom / step, step});
        x += w + kGap;
        rowHeight = std::max(rowHeight, h);
    }
    Image sheet(kSheetWidth, y + rowHeight + kGap);
    for (int py = 0; py < sheet.height; ++py)
        for (int px = 0; px < sheet.width; ++px) {
            uint8_t v = ((px / 8) + (py / 8)) % 2 ? 200 : 225;
            uint8_t* p = sheet.pixel(px, py);
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    TTF_Font* font = nullptr;
    if (TTF_Init() == 0)
        for (const char* f : kFonts)
            if (!font) font = TTF_OpenFont(f, 10);
    for (const Cell& c : cells) {
        const Image& img = imageOf(c.index);
        // Maps each sheet pixel back to a source pixel by whole-number division. At step 3 and
        // zoom 2, columns 0, 1, 2 read source columns 0, 1, 3.
        for (int py = 0; py < c.h; ++py)
            for (int px = 0; px < c.w; ++px)
                blendPixel(sheet, c.x + px, c.y + py, img.pixel(px * c.step / zoom, py * c.step / zoom));
        if (!font) continue;
        SDL_Surface* text = TTF_RenderUTF8_Blended(font, sprites[c.index].name.c_str(), SDL_Color{20, 20, 40, 255});
        if (!text) continue;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(text);
        if (!rgba) continue;
        for (int py = 0; py < rgba->h; ++py)
            for (int px = 0; px < rgba->w; ++px)
                blendPixel(sheet, c.x + px, c.y + c.h + 2 + py,
                           static_cast<const uint8_t*>(rgba->pixels) + py * rgba->pitch + px * 4);
        SDL_FreeSurface(rgba);
    }
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    return writePng(sheet, path, error);
}

}  // namespace assetgen
