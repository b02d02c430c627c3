/*
 * Plays the same 20 frames twice, first in a real window and then headless, has each run save a
 * screenshot, and requires the two pictures to match in size and nearly in colour. It is skipped
 * where DISPLAY is not set.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cmath>

#include "tests/support/ProcessRun.h"
#include "tests/support/PictureDifference.h"
#include "tests/support/TempDir.h"

namespace {

}  // namespace

TEST(Window, ShowsTheSameSceneAsTheOffscreenRenderer) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run to compare the window";
    // The last 0 keeps an ASAN_OPTIONS value that is already set.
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
    // meanDifference only gets pictures of equal size; unequal ones have failed above.
    if (a->w == b->w && a->h == b->h) {
        EXPECT_LT(testsupport::meanDifference(a, b), 0.03);
    }
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}
