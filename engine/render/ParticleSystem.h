#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/render/ParticleSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteImage.h"

namespace engine {

template <typename T>
class TypeBuilder;

// An emitter of short-lived quads: blood, sparks, smoke, explosions, confetti, touch
// effects. It simulates in its frame update on scaled time and draws all its particles
// in one call.
//
// A file may name a `preset` (ParticlePresets) and change some of its fields: the preset
// gives every field the file does not set, whatever the order of the keys.
//
// Runs are repeatable: each play seeds a generator of the system's own, from randomSeed
// or, when that is 0, with one draw from engine::Random, so a seeded game replays its
// effects exactly.
class ParticleSystem : public Renderer {
public:
    ParticleSettings settings;
    bool playOnAwake = true;
    int randomSeed = 0;

    void onCreate() override;
    void onEnable() override;
    void update() override;

    void applyPreset(const ParticleSettings& preset);
    const std::string& preset() const { return preset_; }
    void setPreset(std::string name) { preset_ = std::move(name); }

    void play();
    // Stops emitting; the particles in flight live out their lives unless cleared.
    void stop(bool clear = false);
    void stopEmitting() { stop(false); }
    void clear() { particles_.clear(); }
    // Emits count particles at once, as a burst would.
    void emit(int count);
    bool isPlaying() const { return playing_; }
    // Emitting, or particles still in flight.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    size_t particleCount() const { return particles_.size(); }
    // Advances by dt seconds; update() calls it with the frame's scaled delta.
    void simulate(float dt);

    struct Particle {
        Vec2 position;  // world units, in world space or the emitter's, as set
        Vec2 velocity;
        float age = 0.f;
        float lifetime = 1.f;
        float size = 0.1f;
        float rotation = 0.f;  // degrees
        float spin = 0.f;
        Color color;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    WorldRect boundsFor(const Affine2& world) const override;
    void draw(RenderContext& context, const Affine2& world) override;
    void setAnimatedAlpha(float alpha) override { settings.startColor.a = alpha; }

    static void describe(TypeBuilder<ParticleSystem>& t);

    // Used by the field registry: a setting set by a file, remembered so a preset keeps it.
    template <auto Member>
    void setSetting(typename std::remove_cvref_t<decltype(std::declval<ParticleSettings&>().*Member)> value);

private:
    using CopyField = void (*)(ParticleSettings&, const ParticleSettings&);

    float random01();
    float range(float lo, float hi);
    void spawn(const Affine2& world, int count);
    void resolveSprite();

    std::string preset_;
    std::vector<CopyField> fileFields_;
    std::vector<Particle> particles_;
    std::vector<bool> burstDone_;
    std::mt19937 rng_{1u};
    float cycleTime_ = 0.f;
    int emittedInCycle_ = 0;  // by the rate, in the current cycle
    bool playing_ = false;
    std::shared_ptr<SpriteImage> image_;
    std::string imageName_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

template <auto Member>
void ParticleSystem::setSetting(
    typename std::remove_cvref_t<decltype(std::declval<ParticleSettings&>().*Member)> value) {
    settings.*Member = std::move(value);
    fileFields_.push_back([](ParticleSettings& to, const ParticleSettings& from) { to.*Member = from.*Member; });
}

}  // namespace engine
