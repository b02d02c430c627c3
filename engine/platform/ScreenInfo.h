#pragma once

namespace engine {

// The screen the game is shown on, in pixels, and its density. The window sets it when it
// opens and when it is resized; headless runs keep the reference phone: 720 x 1280 at
// 320 dots per inch (about a 4.6-inch diagonal), so size-dependent code sees a phone.
class ScreenInfo {
public:
    static constexpr int kDefaultWidth = 720;
    static constexpr int kDefaultHeight = 1280;
    static constexpr float kDefaultDpi = 320.f;
    // Density 1 is 160 dots per inch, the usual baseline of phone layouts.
    static constexpr float kBaselineDpi = 160.f;

    static int width();
    static int height();
    static float dpi();
    // dpi() / kBaselineDpi.
    static float density();

    // A size that is not positive is refused and logged; the old size stays.
    static void setSize(int width, int height);
    // A dpi that is not positive and finite (SDL reports none on some displays) is
    // refused and logged; the old value stays, so dpi() is never 0.
    static void setDpi(float dpi);
    // Back to the reference phone.
    static void reset();
};

}  // namespace engine
