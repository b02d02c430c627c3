#pragma once

namespace engine {

// Starts the SDL libraries the renderer needs, once per process and only when first used:
// PNG decoding and font rasterising work without a video driver, so a headless run never
// opens one.
class SdlLibraries {
public:
    static void ensureImages();
    // False (with one log line) when the font library cannot start.
    static bool ensureFonts();
    // False (the reason in error) when no video driver is available, as on a machine
    // without a display.
    static bool ensureVideo(const char** error = nullptr);
};

}  // namespace engine
