/*
 * Maps sprite names to shared images, reading a file on the first request and answering later ones
 * from a process-wide map. A lookup first compares the content roots with those the map was filled
 * under, then resolves, loads and converts the picture, falling back to the placeholder. The
 * built-in pictures are drawn pixel by pixel or filled in memory and live in their own statics, so
 * emptying the map does not touch them.
 */
#include "engine/render/SpriteLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <unordered_map>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/SdlLibraries.h"

namespace engine {
namespace {

// Looked up by a view of the name: every sprite renderer a template copy makes asks here.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// The two roots record where the entries of byName came from; get() must update them together with
// clearing the map.
struct Cache {
    std::string root;
    std::string generatedRoot;
    std::unordered_map<std::string, std::shared_ptr<SpriteImage>, NameHash, std::equal_to<>> byName;
};

Cache& cache() {
    static Cache c;
    return c;
}

SDL_Surface* makeSurface(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888); }

// The pitch counts bytes and may include padding, so the row offset is added to a byte pointer
// before the cast to 32-bit pixels.
void putPixel(SDL_Surface* s, int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    row[x] = SDL_MapRGBA(s->format, r, g, b, a);
}

std::shared_ptr<SpriteImage> makePlaceholder() {
    constexpr int kSide = 64, kCell = 8;
    SDL_Surface* s = makeSurface(kSide, kSide);
    if (!s) return nullptr;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Pixel (7, 0) lies in cell (0, 0), sum 0, and is magenta; (8, 0) lies in cell (1, 0),
            // sum 1, and is black.
            bool magenta = ((x / kCell) + (y / kCell)) % 2 == 0;
            putPixel(s, x, y, magenta ? 255 : 0, 0, magenta ? 255 : 0, 255);
        }
    return SpriteImage::fromSurface("(missing)", s, true);
}

// The name as a content path: a ".png" the author may have written is dropped.
std::string pathOf(std::string_view name) {
    std::string p(name);
    // "sprites/enemy.png" becomes "sprites/enemy"; the test is case-sensitive, and a name that is
    // just ".png" stays whole.
    if (p.size() > 4 && p.compare(p.size() - 4, 4, ".png") == 0) p.resize(p.size() - 4);
    return p;
}

}  // namespace

std::shared_ptr<SpriteImage> SpriteLibrary::placeholder() {
    static std::shared_ptr<SpriteImage> p = makePlaceholder();
    return p;
}

std::shared_ptr<SpriteImage> SpriteLibrary::softDot() {
    static std::shared_ptr<SpriteImage> dot = [] {
        constexpr int kSide = 32;
        SDL_Surface* s = makeSurface(kSide, kSide);
        if (!s) return std::shared_ptr<SpriteImage>();
        const float c = (kSide - 1) * 0.5f;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // The centre lies between pixels at 15.5, and dividing by 16 puts distance 1 at
                // the outer edge of the border pixels.
                float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / (c + 0.5f);
                // A solid core that falls off smoothly to the rim.
                float a = d >= 1.f ? 0.f : (d < 0.5f ? 1.f : 1.f - (d - 0.5f) / 0.5f);
                // Smoothstep flattens both ends of the ramp: at d = 0.75 a stays 0.5 and is stored
                // as 128, while at d = 0.875 it drops from 0.25 to about 0.16.
                a = a * a * (3.f - 2.f * a);
                putPixel(s, x, y, 255, 255, 255, static_cast<uint8_t>(a * 255.f + 0.5f));
            }
        return SpriteImage::fromSurface("(soft dot)", s);
    }();
    return dot;
}

std::shared_ptr<SpriteImage> SpriteLibrary::whiteSquare() {
    static std::shared_ptr<SpriteImage> sq = [] {
        SDL_Surface* s = makeSurface(4, 4);
        if (!s) return std::shared_ptr<SpriteImage>();
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        return SpriteImage::fromSurface("(white)", s);
    }();
    return sq;
}

std::shared_ptr<SpriteImage> SpriteLibrary::get(std::string_view name) {
    Cache& c = cache();
    // The same name can mean another file under new roots, so old entries must go before the
    // lookup. Images still held by renderers stay alive through their shared pointers.
    if (c.root != Resources::contentRoot() || c.generatedRoot != Resources::generatedContentRoot()) {
        c.byName.clear();
        c.root = Resources::contentRoot();
        c.generatedRoot = Resources::generatedContentRoot();
    }
    if (auto it = c.byName.find(name); it != c.byName.end()) return it->second;
    // The key keeps the name as written, so "a" and "a.png" find the same file but take separate
    // entries.
    std::string key(name);

    std::shared_ptr<SpriteImage> img;
    std::string file = Resources::resolve(pathOf(name), {".png"});
    if (file.empty()) {
        Log::line("sprite not found: " + key);
    } else {
        SdlLibraries::ensureImages();
        SDL_Surface* s = IMG_Load(file.c_str());
        if (!s) Log::line("sprite " + key + " cannot be read: " + IMG_GetError());
        else if (!(img = SpriteImage::fromSurface(key, s))) Log::line("sprite " + key + " cannot be converted");
    }
    if (!img) img = placeholder();
    // Failures are stored too: the next request for a broken name gets the placeholder without
    // another disk read or log line.
    c.byName.emplace(std::move(key), img);
    return img;
}

void SpriteLibrary::clear() { cache().byName.clear(); }

}  // namespace engine
