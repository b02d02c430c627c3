#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/render/SpriteLibrary.h"
#include "tests/support/TempDir.h"

namespace platformtest {

// A content root of the test's own (removed afterwards) with the few files a test writes
// into it: small PNG pictures and JSON texts. The shipped roots come back at the end.
class TestContent {
public:
    TestContent() {
        engine::Resources::setContentRoot(dir_.str(), "");
        engine::SpriteLibrary::clear();
    }
    ~TestContent() {
        engine::Resources::useDefaultRoots();
        engine::SpriteLibrary::clear();
    }
    TestContent(const TestContent&) = delete;
    TestContent& operator=(const TestContent&) = delete;

    // "<root>/<path>.png", w x h pixels, each (r, g, b, a) from pixel(x, y), y from the top.
    void writePng(const std::string& path, int w, int h,
                  const std::function<SDL_Color(int x, int y)>& pixel) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < w; ++x) {
                SDL_Color c = pixel(x, y);
                row[x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
            }
        }
        std::filesystem::path file = dir_.path() / (path + ".png");
        std::filesystem::create_directories(file.parent_path());
        IMG_SavePNG(s, file.string().c_str());
        SDL_FreeSurface(s);
    }
    void writeText(const std::string& path, const std::string& text) {
        std::filesystem::path file = dir_.path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

private:
    testsupport::TempDir dir_;
};

}  // namespace platformtest
