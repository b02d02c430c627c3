#include "engine/render/ParticlePresets.h"

namespace engine {

ParticleSettings ParticlePresets::blood() {
    ParticleSettings s;
    s.duration = 0.2f;
    s.maxParticles = 60;
    s.bursts = {{0.f, 28}};
    s.lifetimeMin = 0.4f, s.lifetimeMax = 0.9f;
    s.speedMin = 1.5f, s.speedMax = 4.5f;
    s.sizeMin = 0.07f, s.sizeMax = 0.17f;
    s.endSize = 0.6f;
    s.gravity = 1.f;
    s.drag = 0.5f;
    s.colors = {Color::fromBytes(140, 0, 0), Color::fromBytes(190, 12, 12), Color::fromBytes(110, 0, 8)};
    s.startTint = Color::white();
    s.endTint = {1.f, 1.f, 1.f, 0.f};
    s.shape = EmitterShape::Cone;
    s.angle = 70.f;
    s.radius = 0.05f;
    return s;
}

ParticleSettings ParticlePresets::sparks() {
    ParticleSettings s;
    s.duration = 0.1f;
    s.maxParticles = 40;
    s.bursts = {{0.f, 16}};
    s.lifetimeMin = 0.15f, s.lifetimeMax = 0.35f;
    s.speedMin = 3.5f, s.speedMax = 8.f;
    s.sizeMin = 0.04f, s.sizeMax = 0.08f;
    s.endSize = 0.2f;
    s.gravity = 0.3f;
    s.drag = 2.f;
    s.colors = {Color::fromBytes(255, 240, 160), Color::fromBytes(255, 190, 60)};
    s.endTint = {1.f, 0.6f, 0.2f, 0.f};
    s.shape = EmitterShape::Point;
    s.additive = true;
    return s;
}

ParticleSettings ParticlePresets::smoke() {
    ParticleSettings s;
    s.duration = 1.f;
    s.looping = true;
    s.maxParticles = 40;
    s.rate = 12.f;
    s.lifetimeMin = 1.f, s.lifetimeMax = 2.f;
    s.speedMin = 0.3f, s.speedMax = 0.7f;
    s.sizeMin = 0.25f, s.sizeMax = 0.5f;
    s.endSize = 2.5f;
    s.spinMin = -40.f, s.spinMax = 40.f;
    s.gravity = -0.03f;
    s.drag = 0.3f;
    s.startColor = {0.55f, 0.55f, 0.55f, 0.55f};
    s.endTint = {1.f, 1.f, 1.f, 0.f};
    s.shape = EmitterShape::Cone;
    s.angle = 25.f;
    s.radius = 0.1f;
    return s;
}

ParticleSettings ParticlePresets::explosion() {
    ParticleSettings s;
    s.duration = 0.2f;
    s.maxParticles = 80;
    s.bursts = {{0.f, 40}};
    s.lifetimeMin = 0.3f, s.lifetimeMax = 0.7f;
    s.speedMin = 3.f, s.speedMax = 9.f;
    s.sizeMin = 0.3f, s.sizeMax = 0.7f;
    s.endSize = 1.6f;
    s.drag = 3.f;
    s.colors = {Color::fromBytes(255, 200, 60), Color::fromBytes(255, 120, 20), Color::fromBytes(255, 235, 150)};
    s.endTint = {0.35f, 0.25f, 0.2f, 0.f};
    s.shape = EmitterShape::Circle;
    s.radius = 0.2f;
    s.additive = true;
    return s;
}

ParticleSettings ParticlePresets::confetti() {
    ParticleSettings s;
    s.duration = 0.2f;
    s.maxParticles = 120;
    s.bursts = {{0.f, 80}};
    s.lifetimeMin = 2.f, s.lifetimeMax = 3.5f;
    s.speedMin = 4.f, s.speedMax = 9.f;
    s.sizeMin = 0.1f, s.sizeMax = 0.18f;
    s.rotationMin = 0.f, s.rotationMax = 360.f;
    s.spinMin = -360.f, s.spinMax = 360.f;
    s.gravity = 0.5f;
    s.drag = 1.f;
    s.colors = {Color::fromBytes(240, 60, 70), Color::fromBytes(255, 210, 40), Color::fromBytes(60, 200, 90),
                Color::fromBytes(50, 140, 240), Color::fromBytes(240, 110, 200)};
    s.startTint = Color::white();
    s.endTint = {1.f, 1.f, 1.f, 0.f};
    s.shape = EmitterShape::Cone;
    s.angle = 60.f;
    s.radius = 0.3f;
    s.look = ParticleLook::Square;
    return s;
}

ParticleSettings ParticlePresets::touch() {
    ParticleSettings s;
    s.duration = 0.1f;
    s.maxParticles = 20;
    s.bursts = {{0.f, 10}};
    s.lifetimeMin = 0.25f, s.lifetimeMax = 0.45f;
    s.speedMin = 1.f, s.speedMax = 2.5f;
    s.sizeMin = 0.08f, s.sizeMax = 0.15f;
    s.endSize = 0.f;
    s.drag = 2.f;
    s.startColor = Color::white();
    s.endTint = {1.f, 1.f, 1.f, 0.f};
    s.shape = EmitterShape::Point;
    return s;
}

std::optional<ParticleSettings> ParticlePresets::byName(std::string_view name) {
    if (name == "blood") return blood();
    if (name == "sparks") return sparks();
    if (name == "smoke") return smoke();
    if (name == "explosion") return explosion();
    if (name == "confetti") return confetti();
    if (name == "touch") return touch();
    return std::nullopt;
}

std::vector<std::string_view> ParticlePresets::names() {
    return {"blood", "sparks", "smoke", "explosion", "confetti", "touch"};
}

}  // namespace engine
