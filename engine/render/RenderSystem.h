#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderDevice.h"

union SDL_Event;

namespace engine {

class Camera;
class Renderer;

// The engine's drawing: in the late phase it moves the camera shakes on; in the render
// phase it draws every visible renderer through the main camera, in sorting order then
// tree order, and on a window presents the frame and pumps the window's events into the
// sink (the input system reads them at the start of the next frame).
//
// Register it for both phases:
//   runtime.addSystem<RenderSystem>({FramePhase::Late, FramePhase::Render}, std::move(device));
// Without a device it still runs the shakes and draws nothing (headless play).
class RenderSystem : public FrameSystem {
public:
    struct Stats {
        int listed = 0;    // enabled renderers of active objects
        int culled = 0;    // outside the view
        int drawn = 0;
        int drawCalls = 0;
    };

    explicit RenderSystem(std::unique_ptr<RenderDevice> device = nullptr);
    ~RenderSystem() override;

    void onPhase(FramePhase phase, Runtime& runtime) override;

    RenderDevice* device() const { return device_.get(); }
    void setDevice(std::unique_ptr<RenderDevice> device);

    // Off: the render phase draws nothing (a headless run that only wants its last frame).
    void setDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
    // Writes the next drawn frame to a PNG, read before it is presented.
    void requestScreenshot(std::string path) { screenshotPath_ = std::move(path); }

    // Draws the scene now without presenting it; the device then holds the frame.
    Stats drawFrame(Runtime& runtime);
    const Stats& lastStats() const { return stats_; }

    using EventSink = std::function<void(const SDL_Event&)>;
    void setEventSink(EventSink sink) { eventSink_ = std::move(sink); }
    // True once the window was asked to close.
    bool quitRequested() const;

    // Moves every live camera shake on by dt (the late phase does it with the frame's
    // scaled delta).
    static void advanceShakes(float dt);

private:
    struct Item {
        Renderer* renderer;
        uint32_t treeOrder;
        const Affine2* world;
    };
    void walk(Runtime& runtime);

    std::unique_ptr<RenderDevice> device_;
    bool drawEveryFrame_ = true;
    std::string screenshotPath_;
    EventSink eventSink_;
    Stats stats_;
    bool noCameraReported_ = false;

    // Per object slot, filled on each tree walk: the frame it was last seen active in,
    // its place in tree order and its world matrix.
    uint32_t walkStamp_ = 0;
    std::vector<uint32_t> seenStamp_;
    std::vector<uint32_t> treeOrder_;
    std::vector<Affine2> worldOf_;
    std::vector<Item> items_;
};

}  // namespace engine
