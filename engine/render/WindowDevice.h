#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/render/RenderDevice.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// A desktop window with its SDL renderer (hardware when the system has one, otherwise
// SDL's software renderer, which also draws the offscreen frames). Its event pump hands
// every SDL event on: the input system turns them into touches, the back key and the
// app's pause and resume.
class WindowDevice final : public RenderDevice {
public:
    struct Options {
        std::string title = "Ricochet";
        int width = 540;
        int height = 960;
        bool software = false;  // force SDL's software renderer
    };
    // Null with the reason in error when there is no display or SDL refuses.
    static std::unique_ptr<WindowDevice> create(const Options& options, std::string* error = nullptr);
    ~WindowDevice() override;

    bool isWindow() const override { return true; }
    void present() override;

    using EventSink = std::function<void(const SDL_Event&)>;
    // Reads every pending SDL event and passes it to sink (when set). A close request is
    // also remembered in quitRequested().
    void pumpEvents(const EventSink& sink);
    bool quitRequested() const { return quitRequested_; }
    // The SDL name of the renderer in use ("software", "opengl"...).
    std::string rendererName() const;

private:
    WindowDevice() = default;
    SDL_Window* window_ = nullptr;
    bool quitRequested_ = false;
};

}  // namespace engine
