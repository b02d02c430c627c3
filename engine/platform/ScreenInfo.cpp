/*
 * Holds one process-wide screen size and dpi, starting as the reference phone. The setters check a
 * value before storing it, so the getters can be used without checks of their own, for instance as
 * divisors.
 */
#include "engine/platform/ScreenInfo.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct Screen {
    int width = ScreenInfo::kDefaultWidth;
    int height = ScreenInfo::kDefaultHeight;
    float dpi = ScreenInfo::kDefaultDpi;
};

Screen& screen() {
    static Screen s;
    return s;
}
}  // namespace

int ScreenInfo::width() { return screen().width; }
int ScreenInfo::height() { return screen().height; }
float ScreenInfo::dpi() { return screen().dpi; }
// At the default 320 dpi this is 320 / 160 = 2.
float ScreenInfo::density() { return screen().dpi / kBaselineDpi; }

void ScreenInfo::setSize(int width, int height) {
    // Both sides are tested before either is stored, so 0 x 500 changes neither.
    if (width <= 0 || height <= 0) {
        Log::line("ScreenInfo: refused screen size " + std::to_string(width) + "x" + std::to_string(height) +
                  "; keeping " + std::to_string(screen().width) + "x" + std::to_string(screen().height));
        return;
    }
    screen().width = width;
    screen().height = height;
}

void ScreenInfo::setDpi(float dpi) {
    // The finite test is needed for NaN, which would pass the comparison with 0.
    if (!std::isfinite(dpi) || dpi <= 0.f) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "ScreenInfo: refused dpi %g; keeping %g", static_cast<double>(dpi),
                      static_cast<double>(screen().dpi));
        Log::line(buf);
        return;
    }
    screen().dpi = dpi;
}

void ScreenInfo::reset() { screen() = Screen{}; }

}  // namespace engine
