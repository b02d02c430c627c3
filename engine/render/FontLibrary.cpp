/*
 * Opens fonts by name and pixel size and keeps them in one process-wide cache. get looks in the
 * cache first, then tries the named face from the content or system folders, then the default
 * face, and stores whatever came out, even null. resolve follows the same search but only returns
 * the path, without opening the file. Log lines are limited by the cache's own records, which
 * clear() resets together with the fonts.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/SdlLibraries.h"

namespace engine {
namespace {

constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;

const char* const kSystemDirs[] = {
    "/usr/share/fonts/truetype/quicksand/",
    "/usr/share/fonts/truetype/dejavu/",
    "/usr/share/fonts/opentype/quicksand/",
};
const char* const kDefaultFaces[] = {"Quicksand-Regular", "Quicksand-Medium", "DejaVuSans"};

struct Cache {
    std::map<std::pair<std::string, int>, TTF_Font*, std::less<>> fonts;
    std::set<std::string, std::less<>> warned;  // names already reported
    bool noFontReported = false;

    ~Cache() { closeAll(); }
    // Every entry opened a font of its own, the fallbacks too.
    void closeAll() {
        for (auto& [k, f] : fonts)
            if (f) TTF_CloseFont(f);
        fonts.clear();
    }
};

Cache& cache() {
    static Cache c;
    return c;
}

void warnOnce(const std::string& name, const std::string& text) {
    if (cache().warned.insert(name).second) Log::line(text);
}

// Goes through the folders in order and tries .ttf before .otf in each. The error_code overload
// makes an unreadable path count as not found instead of throwing.
std::string systemFace(std::string_view name) {
    if (!Resources::isSafeName(name)) return "";
    for (const char* dir : kSystemDirs)
        for (const char* ext : {".ttf", ".otf"}) {
            std::string p = std::string(dir) + std::string(name) + ext;
            std::error_code ec;
            if (std::filesystem::is_regular_file(p, ec)) return p;
        }
    return "";
}

std::string defaultFace() {
    // The order of faces outranks the order of folders: Quicksand-Medium in the last folder still
    // beats DejaVuSans in an earlier one.
    for (const char* face : kDefaultFaces)
        if (std::string p = systemFace(face); !p.empty()) return p;
    return "";
}

std::string namedFace(std::string_view name) {
    // The game's own content comes first, so it can replace a system face of the same name.
    std::string p = Resources::resolve(std::string("fonts/") + std::string(name), {".ttf", ".otf"});
    if (p.empty()) p = systemFace(name);
    return p;
}

TTF_Font* open(const std::string& file, int size) {
    TTF_Font* f = TTF_OpenFont(file.c_str(), size);
    if (!f) return nullptr;
    TTF_SetFontKerning(f, 1);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    TTF_SetFontDirection(f, TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(f, "Latn");
    return f;
}

}  // namespace

std::string FontLibrary::resolve(std::string_view name) {
    if (!name.empty())
        if (std::string p = namedFace(name); !p.empty()) return p;
    return defaultFace();
}

// The returned font belongs to the cache: callers must not close it, and it is invalid after
// clear().
TTF_Font* FontLibrary::get(std::string_view name, int pixelSize) {
    if (!SdlLibraries::ensureFonts()) return nullptr;
    // Clamping comes before the key is built, so sizes 600 and 900 share the one entry for 512.
    if (pixelSize < kMinPixelSize) pixelSize = kMinPixelSize;
    if (pixelSize > kMaxPixelSize) pixelSize = kMaxPixelSize;
    Cache& c = cache();
    auto key = std::make_pair(std::string(name), pixelSize);
    if (auto it = c.fonts.find(key); it != c.fonts.end()) return it->second;

    TTF_Font* font = nullptr;
    if (!name.empty()) {
        std::string file = namedFace(name);
        if (file.empty()) {
            // Reported once per name, not per size, since each new size of a missing font comes
            // through here again.
            warnOnce(key.first, "font not found: " + key.first + ", using the default face");
        } else if (!(font = open(file, pixelSize))) {
            warnOnce(key.first, "font " + key.first + " cannot be read: " + TTF_GetError() + ", using the default face");
        }
    }
    if (!font) {
        std::string file = defaultFace();
        if (!file.empty()) font = open(file, pixelSize);
        if (!font && !c.noFontReported) {
            c.noFontReported = true;
            Log::line("no font available: texts are not drawn");
        }
    }
    // A null result is kept too, so a missing font is not searched for on every draw; only clear()
    // allows another try.
    c.fonts.emplace(std::move(key), font);
    return font;
}

void FontLibrary::clear() {
    Cache& c = cache();
    c.closeAll();
    c.warned.clear();
    c.noFontReported = false;
}

}  // namespace engine
