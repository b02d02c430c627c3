#pragma once
#include <cstdlib>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

namespace testsupport {

// Lays out the UI, draws one frame offscreen and reads it back; with RICOCHET_SHOTS set to a
// folder, also writes it there as <name>.png for a person to look at.
inline engine::PixelBuffer drawShot(engine::Runtime& runtime, engine::RenderSystem& render, const std::string& name) {
    engine::PixelBuffer out;
    engine::UiSystem::layoutNow(runtime);
    render.drawFrame(runtime);
    render.device()->readPixels(out);
    if (const char* folder = std::getenv("RICOCHET_SHOTS")) out.savePng(std::string(folder) + "/" + name + ".png");
    return out;
}

}  // namespace testsupport
