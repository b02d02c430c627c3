#pragma once
// What the frame benchmarks share: a throw-away content folder for the pictures they make,
// a runtime whose render system draws a 540x960 offscreen frame only when asked, and a
// camera over it; plus the sums that check a bare SDL replay makes the same picture.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"

namespace benchsupport {

class OffscreenBench {
public:
    static constexpr int kWidth = 540, kHeight = 960;

    // Systems that must run before the render system in each phase (the UI's layout and
    // draw list) are installed by beforeRender. The folder's sprites/ is made and empty:
    // pictures written there load as "sprites/<name>".
    explicit OffscreenBench(const std::string& folderName,
                            void (*beforeRender)(engine::Runtime&) = nullptr) {
        using namespace engine;
        Log::setEcho(false);
        content_ = std::filesystem::temp_directory_path() / folderName;
        std::filesystem::create_directories(content_ / "sprites");
        Resources::setContentRoot(content_.string());
        SpriteLibrary::clear();

        runtime_ = std::make_unique<Runtime>();
        if (beforeRender) beforeRender(*runtime_);
        system_ = &runtime_->addSystem<RenderSystem>({FramePhase::Late, FramePhase::Render},
                                                     OffscreenDevice::create(kWidth, kHeight));
        system_->setDrawEveryFrame(false);
        GameObject& cam = runtime_->createObject("Camera");
        cam.transform().setLocalPosition({0.f, 0.f, -10.f});
        camera_ = &cam.addComponent<Camera>();
        camera_->setPixelSize(kWidth, kHeight);
    }

    ~OffscreenBench() {
        runtime_.reset();
        engine::SpriteLibrary::clear();
        engine::Resources::useDefaultRoots();
        std::error_code ec;
        std::filesystem::remove_all(content_, ec);
    }

    OffscreenBench(const OffscreenBench&) = delete;
    OffscreenBench& operator=(const OffscreenBench&) = delete;

    std::filesystem::path spritePath(const std::string& name) const {
        return content_ / "sprites" / (name + ".png");
    }

    engine::Runtime& runtime() { return *runtime_; }
    engine::RenderSystem& system() { return *system_; }
    engine::RenderDevice& device() { return *system_->device(); }
    engine::Camera& camera() { return *camera_; }

    engine::PixelBuffer readFrame() const {
        engine::PixelBuffer shot;
        system_->device()->readPixels(shot);
        return shot;
    }

    // The whole-pixel screen rectangle of a local rect under a world matrix, as SDL copies
    // a texture to it.
    SDL_FRect screenRect(const engine::Affine2& world, const engine::WorldRect& local) const {
        engine::Affine2 m = camera_->worldToScreenMatrix() * world;
        engine::Vec2 a = m.apply(local.min), b = m.apply(local.max);
        float x0 = std::round(std::fmin(a.x, b.x)), x1 = std::round(std::fmax(a.x, b.x));
        float y0 = std::round(std::fmin(a.y, b.y)), y1 = std::round(std::fmax(a.y, b.y));
        return {x0, y0, x1 - x0, y1 - y0};
    }

    // Whether two frames differ by less than tolerance (0..1) on average in each colour
    // channel; a difference is printed, since the comparison it spoils is then meaningless.
    static bool sameFrame(const engine::PixelBuffer& a, const engine::PixelBuffer& b, double tolerance) {
        auto d = engine::PixelBuffer::meanAbsDiff(a, b);
        bool same = d[0] < tolerance && d[1] < tolerance && d[2] < tolerance;
        if (!same) std::fprintf(stderr, "the bare frame differs: %f %f %f\n", d[0], d[1], d[2]);
        return same;
    }

private:
    std::filesystem::path content_;
    std::unique_ptr<engine::Runtime> runtime_;
    engine::RenderSystem* system_ = nullptr;
    engine::Camera* camera_ = nullptr;
};

// The one scene of a benchmark file, built by the first benchmark that runs.
template <typename Scene>
Scene& sharedScene() {
    static Scene scene;
    return scene;
}

// Times the engine's frame of a scene, reporting how many things it drew; a scene whose
// bare replay does not make the same picture is skipped, as the ratio would mean nothing.
template <typename Scene>
void timeEngineFrame(benchmark::State& state, Scene& scene) {
    if (!scene.sameFrame()) state.SkipWithError("the bare SDL frame does not match the engine's");
    for (auto _ : state) scene.engineFrame();
    state.counters["drawn"] = scene.stats().drawn;
}

}  // namespace benchsupport
