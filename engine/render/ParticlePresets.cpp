/*
 * Keeps a fixed table of particle looks and hands out copies of its rows. byName() searches the
 * table, the accessors go through named() to byName(), and names() lists the rows in table order.
 * The table is built once, on first use, and is not changed afterwards, so callers can alter the
 * settings they receive without affecting later ones.
 */
#include "engine/render/ParticlePresets.h"

#include <array>
#include <cassert>

namespace engine {

namespace {

// One row of the table. The names are string literals, so views of them stay valid for the whole
// run.
struct NamedPreset {
    std::string_view name;
    // Designated initializers must follow the order in which ParticleSettings declares its
    // members, so a new value in a row has to go in its proper place.
    ParticleSettings settings;  // only what differs from a default ParticleSettings is named
};

// White with zero alpha: used as an end tint it leaves the red, green and blue of a particle alone
// and only fades it out.
const Color kFadeOut{1.f, 1.f, 1.f, 0.f};

// The one list of presets: byName() and names() read it, so a new look is one more row.
const std::array<NamedPreset, 6>& presets() {
    // The row count is part of the array type, here and in the return type, so both change when a
    // row is added. Smoke is the one looping row and emits by rate: 12 a second living 1 to 2
    // seconds keeps at most about 24 alive, under its limit of 40. The other rows fire a single
    // burst at time 0, each smaller than its maxParticles, so one play from empty is not cut
    // short.
    static const std::array<NamedPreset, 6> table{{
        {"blood",
         {.duration = 0.2f, .maxParticles = 60, .bursts = {{0.f, 28}},
          .lifetimeMin = 0.4f, .lifetimeMax = 0.9f, .speedMin = 1.5f, .speedMax = 4.5f,
          .sizeMin = 0.07f, .sizeMax = 0.17f, .endSize = 0.6f, .gravity = 1.f, .drag = 0.5f,
          .colors = {Color::fromBytes(140, 0, 0), Color::fromBytes(190, 12, 12),
                     Color::fromBytes(110, 0, 8)},
          .endTint = kFadeOut, .shape = EmitterShape::Cone, .radius = 0.05f, .angle = 70.f}},
        {"sparks",
         {.duration = 0.1f, .maxParticles = 40, .bursts = {{0.f, 16}},
          .lifetimeMin = 0.15f, .lifetimeMax = 0.35f, .speedMin = 3.5f, .speedMax = 8.f,
          .sizeMin = 0.04f, .sizeMax = 0.08f, .endSize = 0.2f, .gravity = 0.3f, .drag = 2.f,
          .colors = {Color::fromBytes(255, 240, 160), Color::fromBytes(255, 190, 60)},
          .endTint = {1.f, 0.6f, 0.2f, 0.f}, .shape = EmitterShape::Point, .additive = true}},
        {"smoke",
         {.duration = 1.f, .looping = true, .maxParticles = 40, .rate = 12.f,
          .lifetimeMin = 1.f, .lifetimeMax = 2.f, .speedMin = 0.3f, .speedMax = 0.7f,
          .sizeMin = 0.25f, .sizeMax = 0.5f, .endSize = 2.5f, .spinMin = -40.f, .spinMax = 40.f,
          .gravity = -0.03f, .drag = 0.3f, .startColor = {0.55f, 0.55f, 0.55f, 0.55f},
          .endTint = kFadeOut, .shape = EmitterShape::Cone, .radius = 0.1f, .angle = 25.f}},
        {"explosion",
         {.duration = 0.2f, .maxParticles = 80, .bursts = {{0.f, 40}},
          .lifetimeMin = 0.3f, .lifetimeMax = 0.7f, .speedMin = 3.f, .speedMax = 9.f,
          .sizeMin = 0.3f, .sizeMax = 0.7f, .endSize = 1.6f, .drag = 3.f,
          .colors = {Color::fromBytes(255, 200, 60), Color::fromBytes(255, 120, 20),
                     Color::fromBytes(255, 235, 150)},
          .endTint = {0.35f, 0.25f, 0.2f, 0.f}, .shape = EmitterShape::Circle, .radius = 0.2f,
          .additive = true}},
        {"confetti",
         {.duration = 0.2f, .maxParticles = 120, .bursts = {{0.f, 80}},
          .lifetimeMin = 2.f, .lifetimeMax = 3.5f, .speedMin = 4.f, .speedMax = 9.f,
          .sizeMin = 0.1f, .sizeMax = 0.18f, .rotationMin = 0.f, .rotationMax = 360.f,
          .spinMin = -360.f, .spinMax = 360.f, .gravity = 0.5f, .drag = 1.f,
          .colors = {Color::fromBytes(240, 60, 70), Color::fromBytes(255, 210, 40),
                     Color::fromBytes(60, 200, 90), Color::fromBytes(50, 140, 240),
                     Color::fromBytes(240, 110, 200)},
          .endTint = kFadeOut, .shape = EmitterShape::Cone, .radius = 0.3f, .angle = 60.f,
          .look = ParticleLook::Square}},
        {"touch",
         {.duration = 0.1f, .maxParticles = 20, .bursts = {{0.f, 10}},
          .lifetimeMin = 0.25f, .lifetimeMax = 0.45f, .speedMin = 1.f, .speedMax = 2.5f,
          .sizeMin = 0.08f, .sizeMax = 0.15f, .endSize = 0.f, .drag = 2.f,
          .endTint = kFadeOut, .shape = EmitterShape::Point}},
    }};
    return table;
}

// The accessors below name rows of the table above.
ParticleSettings named(std::string_view name) {
    auto settings = ParticlePresets::byName(name);
    // A missing name is a programming error here, not bad input. The assert is gone in builds with
    // NDEBUG, and reading an empty optional is undefined, so a renamed row needs its accessor
    // renamed as well.
    assert(settings && "a preset accessor names a row the table lacks");
    return *settings;
}

}  // namespace

ParticleSettings ParticlePresets::blood() { return named("blood"); }
ParticleSettings ParticlePresets::sparks() { return named("sparks"); }
ParticleSettings ParticlePresets::smoke() { return named("smoke"); }
ParticleSettings ParticlePresets::explosion() { return named("explosion"); }
ParticleSettings ParticlePresets::confetti() { return named("confetti"); }
ParticleSettings ParticlePresets::touch() { return named("touch"); }

// The match is exact, including case. An unknown name gives nullopt, which lets callers handle
// names read from files.
std::optional<ParticleSettings> ParticlePresets::byName(std::string_view name) {
    for (const NamedPreset& preset : presets())
        if (preset.name == name) return preset.settings;
    return std::nullopt;
}

std::vector<std::string_view> ParticlePresets::names() {
    std::vector<std::string_view> out;
    for (const NamedPreset& preset : presets()) out.push_back(preset.name);
    return out;
}

}  // namespace engine
