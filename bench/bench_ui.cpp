// One 540x960 offscreen frame of UI: 100 texts and 100 images under a canvas, laid out
// and drawn by the UI and render systems, beside the bare SDL calls that copy the same
// textures to the same rectangles (the setup checks both make the same picture). The
// UI's overhead is the ratio of the two; texts are rasterised once and reused, which the
// "rasters" counter shows staying at the number of texts.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

using namespace engine;

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kItems = 100;

class Bench {
public:
    Bench() {
        Log::setEcho(false);
        content_ = std::filesystem::temp_directory_path() / "ricochet-bench-ui";
        std::filesystem::create_directories(content_ / "sprites");
        PixelBuffer pic(32, 32);
        for (int i = 0; i < 32 * 32; ++i) {
            uint8_t* p = pic.data() + i * 4;
            p[0] = uint8_t(40 + (i % 32) * 6), p[1] = uint8_t(200 - (i / 32) * 5), p[2] = 120, p[3] = 255;
        }
        pic.savePng((content_ / "sprites" / "icon.png").string());
        Resources::setContentRoot(content_.string());
        SpriteLibrary::clear();

        runtime_ = std::make_unique<Runtime>();
        UiSystem::install(*runtime_);
        system_ = &runtime_->addSystem<RenderSystem>({FramePhase::Late, FramePhase::Render},
                                                     OffscreenDevice::create(kWidth, kHeight));
        system_->setDrawEveryFrame(false);
        GameObject& cam = runtime_->createObject("Camera");
        cam.transform().setLocalPosition({0.f, 0.f, -10.f});
        camera_ = &cam.addComponent<Camera>();
        camera_->setPixelSize(kWidth, kHeight);
        GameObject& canvasObject = runtime_->createObject("UICanvas");
        canvas_ = &canvasObject.addComponent<Canvas>();

        // A page of tiles: an icon with a number under it, ten to a row.
        for (int i = 0; i < kItems; ++i) {
            Vec2 at{-324.f + float(i % 10) * 72.f, 560.f - float(i / 10) * 120.f};
            GameObject& tile = runtime_->createObject("Tile" + std::to_string(i), &canvasObject);
            tile.addComponent<UiRect>().sizeDelta = {64.f, 64.f};
            tile.getComponent<UiRect>()->setAnchoredPosition(at);
            auto& img = tile.addComponent<UiImage>();
            img.setSprite("sprites/icon");
            images_.push_back(&img);
            GameObject& label = runtime_->createObject("Label", &canvasObject);
            label.addComponent<UiRect>().sizeDelta = {70.f, 40.f};
            label.getComponent<UiRect>()->setAnchoredPosition({at.x, at.y - 52.f});
            auto& t = label.addComponent<UiText>();
            t.fontSize = 26;
            t.setText("Lv " + std::to_string(i + 1));
            texts_.push_back(&t);
        }
        runtime_->frame(1.f / 60.f);
        engineFrame();
        prepareBare();
        PixelBuffer a, b;
        engineFrame();
        system_->device()->readPixels(a);
        bareFrame();
        system_->device()->readPixels(b);
        auto d = PixelBuffer::meanAbsDiff(a, b);
        sameFrame_ = d[0] < 0.002 && d[1] < 0.002 && d[2] < 0.002;
    }
    ~Bench() {
        bareTexts_.clear();
        runtime_.reset();
        SpriteLibrary::clear();
        Resources::useDefaultRoots();
        std::error_code ec;
        std::filesystem::remove_all(content_, ec);
    }

    void engineFrame() {
        UiSystem::layoutNow(*runtime_);
        stats_ = system_->drawFrame(*runtime_);
        system_->device()->present();
    }

    void bareFrame() {
        SDL_Renderer* r = system_->device()->renderer();
        Color bg = camera_->backgroundColor;
        SDL_SetRenderDrawColor(r, bg.r8(), bg.g8(), bg.b8(), 255);
        SDL_RenderClear(r);
        for (const Copy& c : copies_) {
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c.texture, 255);
            SDL_RenderCopyF(r, c.texture, nullptr, &c.dst);
        }
        system_->device()->present();
    }

    int rasters() const {
        int n = 0;
        for (UiText* t : texts_) n += t->rasterCount();
        return n;
    }
    bool sameFrame() const { return sameFrame_; }
    const RenderSystem::Stats& stats() const { return stats_; }

private:
    struct Copy {
        SDL_Texture* texture;
        SDL_FRect dst;
    };

    SDL_FRect screenRect(const Affine2& world, const WorldRect& local) const {
        Affine2 m = camera_->worldToScreenMatrix() * world;
        Vec2 a = m.apply(local.min), b = m.apply(local.max);
        float x0 = std::round(std::fmin(a.x, b.x)), x1 = std::round(std::fmax(a.x, b.x));
        float y0 = std::round(std::fmin(a.y, b.y)), y1 = std::round(std::fmax(a.y, b.y));
        return {x0, y0, x1 - x0, y1 - y0};
    }

    // The same textures at the same places; nothing overlaps, so the order of the
    // copies does not change the picture.
    void prepareBare() {
        const RenderDevice& dev = *system_->device();
        const float px = camera_->pixelsPerUnit() * canvas_->worldPerUnit();
        for (int i = 0; i < kItems; ++i) {
            UiImage* img = images_[size_t(i)];
            copies_.push_back({img->image()->texture(dev),
                               screenRect(img->transform().worldMatrix(), img->rect()->resolvedRect())});
        }
        for (int i = 0; i < kItems; ++i) {
            UiText* t = texts_[size_t(i)];
            TextStyle s;
            s.pixelSize = int(std::lround(float(t->fontSize) * px));
            s.wrapWidth = int(std::lround(t->rect()->resolvedRect().width() * px));
            s.alignment = TextAlignment::Center;
            auto tex = std::make_unique<TextTexture>();
            tex->set(t->text(), s);
            copies_.push_back({tex->texture(dev), screenRect(t->transform().worldMatrix(), t->drawnBlock())});
            bareTexts_.push_back(std::move(tex));
        }
    }

    std::filesystem::path content_;
    std::unique_ptr<Runtime> runtime_;
    RenderSystem* system_ = nullptr;
    Camera* camera_ = nullptr;
    Canvas* canvas_ = nullptr;
    std::vector<UiImage*> images_;
    std::vector<UiText*> texts_;
    std::vector<std::unique_ptr<TextTexture>> bareTexts_;
    std::vector<Copy> copies_;
    RenderSystem::Stats stats_;
    bool sameFrame_ = false;
};

Bench& bench() {
    static Bench b;
    return b;
}

void BM_UiFrame(benchmark::State& state) {
    Bench& b = bench();
    if (!b.sameFrame()) state.SkipWithError("the bare SDL frame does not match the UI's");
    for (auto _ : state) b.engineFrame();
    state.counters["drawn"] = b.stats().drawn;
    state.counters["rasters"] = b.rasters();
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMillisecond);

void BM_UiBareSdlFrame(benchmark::State& state) {
    Bench& b = bench();
    for (auto _ : state) b.bareFrame();
}
BENCHMARK(BM_UiBareSdlFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
