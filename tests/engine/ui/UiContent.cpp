/*
 * Paints small PNG pictures pixel by pixel into a temporary folder and makes that folder the
 * content root. The sprite library is cleared at both ends, so pictures from one root are not
 * served under another. The destructor puts the default roots back.
 */
#include "tests/engine/ui/UiContent.h"

#include <cmath>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/SpriteLibrary.h"

namespace uitest {
namespace {

using Paint = std::function<void(int x, int y, uint8_t* rgba)>;

void write(const std::filesystem::path& path, int w, int h, const Paint& paint) {
    engine::PixelBuffer p(w, h);
    // Four bytes per pixel, row after row: in the 20-wide tile, pixel (3, 1) starts at byte (1 *
    // 20 + 3) * 4 = 92.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) paint(x, y, p.data() + (y * w + x) * 4);
    p.savePng(path.string());
}

void set(uint8_t* px, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    px[0] = r, px[1] = g, px[2] = b, px[3] = a;
}

}  // namespace

UiContent::UiContent() {
    auto sprites = dir_.path() / "sprites";
    std::filesystem::create_directories(sprites);
    write(sprites / "tile.png", 20, 20, [](int x, int, uint8_t* px) {
        if (x < 10) set(px, 230, 30, 30);
        else set(px, 30, 60, 230);
    });
    write(sprites / "bricks.png", 32, 16, [](int x, int y, uint8_t* px) {
        bool mortar = y < 2 || y == 8 || (y < 8 ? x < 2 : (x >= 16 && x < 18));
        if (mortar) set(px, 225, 220, 205);
        else set(px, 180, 70 + (x * 5) % 25, 50);
    });
    write(sprites / "ring.png", 48, 48, [](int x, int y, uint8_t* px) {
        // 23.5 is the exact middle of pixels 0 to 47, which keeps the ring symmetric.
        float d = std::hypot(float(x) - 23.5f, float(y) - 23.5f);
        set(px, 255, 255, 255, d > 16.f && d < 22.f ? 255 : 0);
    });
    std::ofstream(sprites / "broken.png") << "not a picture";
    engine::Resources::setContentRoot(dir_.str());
    engine::SpriteLibrary::clear();
}

// dir_ is destroyed after this body, so the root has moved off the folder by then.
UiContent::~UiContent() {
    engine::SpriteLibrary::clear();
    engine::Resources::useDefaultRoots();
}

std::string referenceDir() {
    std::string here = __FILE__;
    return here.substr(0, here.find_last_of('/')) + "/reference";
}

}  // namespace uitest
