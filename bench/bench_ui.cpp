// One 540x960 offscreen frame of UI: 100 texts and 100 images under a canvas, laid out
// and drawn by the UI and render systems, beside the bare SDL calls that copy the same
// textures to the same rectangles (the setup checks both make the same picture). The
// UI's overhead is the ratio of the two; texts are rasterised once and reused, which the
// "rasters" counter shows staying at the number of texts.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "OffscreenBench.h"
#include "engine/render/TextTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

using namespace engine;

namespace {

using benchsupport::OffscreenBench;
using benchsupport::sharedScene;
using benchsupport::timeEngineFrame;

constexpr int kItems = 100;

class Bench {
public:
    Bench() : scene_("ricochet-bench-ui", [](Runtime& r) { UiSystem::install(r); }) {
        PixelBuffer pic(32, 32);
        for (int i = 0; i < 32 * 32; ++i) {
            uint8_t* p = pic.data() + i * 4;
            p[0] = uint8_t(40 + (i % 32) * 6), p[1] = uint8_t(200 - (i / 32) * 5), p[2] = 120, p[3] = 255;
        }
        pic.savePng(scene_.spritePath("icon").string());
        runtime_ = &scene_.runtime();
        system_ = &scene_.system();
        camera_ = &scene_.camera();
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
        engineFrame();
        PixelBuffer engineShot = scene_.readFrame();
        bareFrame();
        sameFrame_ = OffscreenBench::sameFrame(engineShot, scene_.readFrame(), 0.002);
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

    // The same textures at the same places; nothing overlaps, so the order of the
    // copies does not change the picture.
    void prepareBare() {
        const RenderDevice& dev = *system_->device();
        const float px = camera_->pixelsPerUnit() * canvas_->worldPerUnit();
        for (int i = 0; i < kItems; ++i) {
            UiImage* img = images_[size_t(i)];
            copies_.push_back({img->image()->texture(dev),
                               scene_.screenRect(img->transform().worldMatrix(), img->rect()->resolvedRect())});
        }
        for (int i = 0; i < kItems; ++i) {
            UiText* t = texts_[size_t(i)];
            TextStyle s;
            s.pixelSize = int(std::lround(float(t->fontSize) * px));
            s.wrapWidth = int(std::lround(t->rect()->resolvedRect().width() * px));
            s.alignment = TextAlignment::Center;
            auto tex = std::make_unique<TextTexture>();
            tex->set(t->text(), s);
            copies_.push_back({tex->texture(dev), scene_.screenRect(t->transform().worldMatrix(), t->drawnBlock())});
            bareTexts_.push_back(std::move(tex));
        }
    }

    OffscreenBench scene_;  // first: it outlives the text textures of the replay
    Runtime* runtime_ = nullptr;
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

void BM_UiFrame(benchmark::State& state) {
    Bench& b = sharedScene<Bench>();
    timeEngineFrame(state, b);
    state.counters["rasters"] = b.rasters();
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMillisecond);

void BM_UiBareSdlFrame(benchmark::State& state) {
    Bench& b = sharedScene<Bench>();
    for (auto _ : state) b.bareFrame();
}
BENCHMARK(BM_UiBareSdlFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
