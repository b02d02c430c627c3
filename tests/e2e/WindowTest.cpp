#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cmath>

#include "tests/support/ProcessRun.h"
#include "tests/support/TempDir.h"

namespace {

// Mean absolute difference per channel, 0..1, of two pictures of the same size.
double meanDifference(SDL_Surface* a, SDL_Surface* b) {
    SDL_Surface* ca = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* cb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0);
    double sum = 0;
    long count = 0;
    for (int y = 0; y < ca->h; ++y) {
        auto* ra = static_cast<const Uint8*>(ca->pixels) + y * ca->pitch;
        auto* rb = static_cast<const Uint8*>(cb->pixels) + y * cb->pitch;
        for (int x = 0; x < ca->w * 4; ++x) {
            if (x % 4 == 3) continue;  // alpha
            sum += std::abs(int(ra[x]) - int(rb[x]));
            ++count;
        }
    }
    SDL_FreeSurface(ca);
    SDL_FreeSurface(cb);
    return sum / (255.0 * static_cast<double>(count));
}

}  // namespace

TEST(Window, ShowsTheSameSceneAsTheOffscreenRenderer) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run to compare the window";
    setenv("ASAN_OPTIONS", "detect_leaks=0", 0);  // X11 keeps allocations for the process's life
    testsupport::TempDir dir;
    std::string window = (dir.path() / "window.png").string();
    std::string offscreen = (dir.path() / "offscreen.png").string();
    auto shown = testsupport::runGame({"--frames", "20", "--screenshot", window, "--data-dir", dir.str()});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    auto drawn = testsupport::runGame(
        {"--headless", "--frames", "20", "--screenshot", offscreen, "--data-dir", dir.str()});
    ASSERT_EQ(drawn.exitCode, 0) << drawn.err;

    SDL_Surface* a = IMG_Load(window.c_str());
    SDL_Surface* b = IMG_Load(offscreen.c_str());
    ASSERT_TRUE(a && b) << IMG_GetError();
    EXPECT_EQ(a->w, b->w);
    EXPECT_EQ(a->h, b->h);
    if (a->w == b->w && a->h == b->h) {
        EXPECT_LT(meanDifference(a, b), 0.03);
    }
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}
