// One 540x960 offscreen frame of 500 sprites, 100 texts and 20 particle systems drawn by
// the render system, beside the bare SDL calls that draw the same textures and geometry
// (the same pictures come out: the setup checks it). The render system's overhead is the
// ratio of the two; the goal is at most 1.5.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <random>
#include <vector>

#include "OffscreenBench.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

using namespace engine;

namespace {

using benchsupport::OffscreenBench;
using benchsupport::sharedScene;
using benchsupport::timeEngineFrame;

// Sprites take the eight pictures in turn, so hundreds of them share a few textures.
constexpr int kSprites = 500, kTexts = 100, kEmitters = 20, kPictures = 8;

// The scene, the engine's frame, and a replay of the same frame in plain SDL calls.
class Bench {
public:
    // The order matters: pictures are written before sprites name them, the effects run before
    // they are frozen, and the engine's frame is read back before the bare replay draws over it.
    Bench() : scene_("ricochet-bench-render") {
        for (int i = 0; i < kPictures; ++i) writePicture(i);
        runtime_ = &scene_.runtime();
        system_ = &scene_.system();
        camera_ = &scene_.camera();

        std::mt19937 rng(7);
        // The top 24 bits divided by 2^24 give a fraction below 1 that a float holds exactly. The
        // standard fixes mt19937's output but not that of its distributions, so scaling by hand
        // keeps the layout the same across standard libraries.
        auto uni = [&](float a, float b) { return a + (b - a) * float(rng() >> 8) / 16777216.f; };
        const WorldRect view = camera_->viewRect();
        for (int i = 0; i < kSprites; ++i) {
            GameObject& o = runtime_->createObject("Sprite");
            o.transform().setLocalPosition({uni(view.min.x, view.max.x), uni(view.min.y, view.max.y), 0.f});
            float s = uni(0.5f, 1.5f);
            o.transform().setLocalScale({s, s, 1.f});
            auto& r = o.addComponent<SpriteRenderer>();
            r.setSprite("sprites/p" + std::to_string(i % kPictures));
            // Flips and alphas use different periods so that they combine: sprite 12 is both
            // flipped and translucent, sprite 3 only flipped, sprite 4 only translucent.
            r.flipX = i % 3 == 0;
            r.color = {1.f, 1.f, 1.f, i % 4 == 0 ? 0.7f : 1.f};
        }
        for (int i = 0; i < kEmitters; ++i) {
            GameObject& o = runtime_->createObject("Effect");
            o.transform().setLocalPosition({uni(view.min.x, view.max.x), uni(view.min.y, view.max.y), 0.f});
            auto& ps = o.addComponent<ParticleSystem>();
            // Seeds run from 1 to 20, so the effects differ from each other but repeat from run to
            // run. The presets divide into 7 explosions, 7 confetti and 6 smoke.
            ps.randomSeed = i + 1;
            ps.applyPreset(i % 3 == 0 ? ParticlePresets::explosion() : i % 3 == 1 ? ParticlePresets::confetti()
                                                                                  : ParticlePresets::smoke());
            ps.sortingOrder = 5;
            ps.play();
        }
        for (int i = 0; i < kTexts; ++i) {
            GameObject& o = runtime_->createObject("Text");
            o.transform().setLocalPosition({uni(view.min.x + 1.f, view.max.x - 1.f), uni(view.min.y, view.max.y), 0.f});
            auto& t = o.addComponent<TextRenderer>();
            // Every string is different, from "Score 1000" to "Score 4663", so no two texts show
            // the same picture.
            t.setText("Score " + std::to_string(1000 + i * 37));
            t.fontSize = 36;
            t.sortingOrder = 10;
        }
        // Particles in flight: a third of a second of effects.
        for (int i = 0; i < 20; ++i) runtime_->frame(1.f / 60.f);
        // Freeze them: both sides draw the same frame every iteration.
        for (auto* ps : runtime_->findObjectsOfType<ParticleSystem>()) ps->setEnabled(true), ps->playOnAwake = false;
        // With time stopped, the ages and positions that recordBare reads still match the frame
        // the engine draws.
        runtime_->setTimeScale(0.f);

        engineFrame();
        stats_ = system_->lastStats();
        PixelBuffer engineShot = scene_.readFrame();
        recordBare();
        bareFrame();
        sameFrame_ = OffscreenBench::sameFrame(engineShot, scene_.readFrame(), 1e-3);
    }

    void engineFrame() {
        system_->drawFrame(*runtime_);
        // SDL queues draw calls in batches. Flushing inside the frame puts that work in the
        // measured time, and bareFrame ends the same way.
        SDL_RenderFlush(system_->device()->renderer());
    }

    // Replays the recorded lists in the layer order of the scene: sprites, then particles (order
    // 5), then texts (order 10).
    void bareFrame() {
        SDL_Renderer* r = system_->device()->renderer();
        const Color bg = camera_->backgroundColor;
        SDL_SetRenderDrawColor(r, bg.r8(), bg.g8(), bg.b8(), bg.a8());
        SDL_RenderClear(r);
        for (const Copy& c : copies_) {
            // Modulation and blend mode are stored on the texture, and sprites with different
            // alphas share one, so they have to be set before each copy.
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c.texture, c.alpha);
            SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
            SDL_RenderCopyExF(r, c.texture, nullptr, &c.dst, 0.0, nullptr, c.flip);
        }
        for (const Mesh& m : meshes_) {
            // SDL_RenderGeometry blends with the texture's mode when there is a texture and with
            // the renderer's draw mode when there is none.
            if (m.texture) {
                SDL_SetTextureBlendMode(m.texture, m.blend);
            } else {
                SDL_SetRenderDrawBlendMode(r, m.blend);
            }
            SDL_RenderGeometry(r, m.texture, m.vertices.data(), int(m.vertices.size()), m.indices.data(),
                               int(m.indices.size()));
            // Puts the draw mode back so that an additive effect does not leave its mode on the
            // renderer.
            if (!m.texture) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        }
        for (const Copy& c : textCopies_) {
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c.texture, 255);
            SDL_RenderCopyExF(r, c.texture, nullptr, &c.dst, 0.0, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(r);
    }

    bool sameFrame() const { return sameFrame_; }
    const RenderSystem::Stats& stats() const { return stats_; }

private:
    // One textured rectangle in screen pixels, used for sprites and texts alike. The texture is
    // borrowed. There is no angle, since nothing in this scene is rotated.
    struct Copy {
        SDL_Texture* texture;
        SDL_FRect dst;
        Uint8 alpha;
        SDL_RendererFlip flip;
    };
    // The quads of one particle system, four vertices and six indices per particle. A null texture
    // means plain coloured squares.
    struct Mesh {
        SDL_Texture* texture;
        SDL_BlendMode blend;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };

    void writePicture(int i) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Rows are found through pitch, because SDL may pad them. RGBA32 means the bytes
                // lie in the order red, green, blue, alpha on any platform.
                auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
                float d = std::hypot(x - 31.5f, y - 31.5f);
                // The cast wraps modulo 256: picture 7 at x = 63 gives 343, stored as 87. Only a
                // varied pattern is needed here.
                p[0] = Uint8(40 * i + x);
                p[1] = Uint8(255 - 30 * i);
                p[2] = Uint8(y * 4);
                // An opaque disc of radius 30 on a transparent ground, so the sprites have pixels
                // to blend away.
                p[3] = d < 30.f ? 255 : 0;
            }
        IMG_SavePNG(s, scene_.spritePath("p" + std::to_string(i)).string().c_str());
        SDL_FreeSurface(s);
    }

    // The bare side: the same textures at the same places, worked out once.
    void recordBare() {
        RenderDevice& dev = *system_->device();
        const Affine2 toScreen = camera_->worldToScreenMatrix();
        for (auto* s : runtime_->findObjectsOfType<SpriteRenderer>()) {
            copies_.push_back({s->image()->texture(dev), scene_.screenRect(s->transform().worldMatrix(), s->localRect()),
                               s->color.a8(), s->flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE});
        }
        SDL_Texture* dot = SpriteLibrary::softDot()->texture(dev);
        const float ppu = camera_->pixelsPerUnit();
        for (auto* ps : runtime_->findObjectsOfType<ParticleSystem>()) {
            Mesh mesh{ps->settings.look == ParticleLook::Square ? nullptr : dot,
                      ps->settings.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND, {}, {}};
            for (const auto& p : ps->particles()) {
                // Runs from 0 at birth towards 1 at the end of life, and drives both tint and
                // size.
                float t = p.age / p.lifetime;
                Color tint = Color::lerp(ps->settings.startTint, ps->settings.endTint, t);
                Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
                if (c.a <= 0.f) continue;
                // Half the side in pixels. With size 0.4, endSize 0, t = 0.5 and 100 pixels per
                // unit, this is 0.5 * 0.4 * 0.5 * 100 = 10.
                float half = 0.5f * p.size * (1.f + (ps->settings.endSize - 1.f) * t) * ppu;
                // Written as a negation so that a NaN size is skipped too, along with specks of a
                // twentieth of a pixel or less.
                if (!(half > 0.05f)) continue;
                Vec2 ctr = toScreen.apply(p.position);
                // Degrees to radians, negated because the screen's y axis points down.
                float rad = -p.rotation * 3.14159265358979323846f / 180.f;
                // The half axes of the rotated square. Without rotation they are (half, 0) and (0,
                // half), so the corners below run from top left clockwise, matching the texture
                // coordinates.
                Vec2 ax{half * std::cos(rad), half * std::sin(rad)}, ay{-half * std::sin(rad), half * std::cos(rad)};
                SDL_Color col = RenderContext::toSdl(c);
                int base = int(mesh.vertices.size());
                Vec2 q[4] = {ctr - ax - ay, ctr + ax - ay, ctr + ax + ay, ctr - ax + ay};
                const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                for (int k = 0; k < 4; ++k) mesh.vertices.push_back({{q[k].x, q[k].y}, col, uv[k]});
                // Two triangles per quad, offset by the vertices already there: the second
                // particle uses 4, 5, 6 and 4, 6, 7.
                for (int k : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(base + k);
            }
            // A system with no visible particle adds no mesh, and so no draw call to the replay.
            if (!mesh.vertices.empty()) meshes_.push_back(std::move(mesh));
        }
        for (auto* t : runtime_->findObjectsOfType<TextRenderer>()) {
            textCopies_.push_back({t->texture().texture(dev), scene_.screenRect(t->transform().worldMatrix(), t->localRect()),
                                   255, SDL_FLIP_NONE});
        }
    }

    OffscreenBench scene_;  // first: it outlives the textures the replay refers to
    Runtime* runtime_ = nullptr;
    RenderSystem* system_ = nullptr;
    Camera* camera_ = nullptr;
    RenderSystem::Stats stats_;
    std::vector<Copy> copies_;
    std::vector<Copy> textCopies_;
    std::vector<Mesh> meshes_;
    bool sameFrame_ = false;
};

void BM_RenderSystemFrame(benchmark::State& state) {
    Bench& b = sharedScene<Bench>();
    timeEngineFrame(state, b);
    // The count comes from the one frame drawn during setup; the scene is frozen, so it holds for
    // the timed frames as well.
    state.counters["drawCalls"] = b.stats().drawCalls;
}
BENCHMARK(BM_RenderSystemFrame)->Unit(benchmark::kMillisecond);

void BM_BareSdlFrame(benchmark::State& state) {
    Bench& b = sharedScene<Bench>();
    for (auto _ : state) b.bareFrame();
}
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
