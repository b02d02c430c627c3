#pragma once
#include <string_view>
#include <vector>

#include "engine/assets/AssetName.h"
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace engine {

template <typename R>
class RecordBuilder;

// Where new particles start and which way they go.
//   Point:  at the emitter, in every direction.
//   Circle: anywhere in a disc of `radius`, outward from its centre.
//   Cone:   along a line of 2 * `radius` across `direction`, within `angle` degrees of it.
enum class EmitterShape { Point, Circle, Cone };
bool enumFromName(std::string_view name, EmitterShape& out);

enum class ParticleLook { SoftDot, Square, Sprite };
bool enumFromName(std::string_view name, ParticleLook& out);

struct ParticleBurst {
    float time = 0.f;  // seconds into each cycle
    int count = 10;

    static void describe(RecordBuilder<ParticleBurst>& r);
};

// Everything that decides what a particle system looks like; times in seconds, lengths in
// world units, angles in degrees. Ranges are drawn uniformly from [min, max] per particle.
// Every field has an initializer, so designated initializers may name only some of them.
struct ParticleSettings {
    float duration = 1.f;       // one cycle of emission
    bool looping = false;
    int maxParticles = 200;
    float rate = 0.f;           // particles per second during a cycle
    std::vector<ParticleBurst> bursts{};

    float lifetimeMin = 0.5f, lifetimeMax = 1.f;
    float speedMin = 1.f, speedMax = 2.f;
    float sizeMin = 0.1f, sizeMax = 0.2f;
    float endSize = 1.f;        // size at the end of life, times the start size
    float rotationMin = 0.f, rotationMax = 0.f;
    float spinMin = 0.f, spinMax = 0.f;  // degrees per second
    float gravity = 0.f;        // times 9.81 units/s^2 downward (negative rises)
    float drag = 0.f;           // share of the speed lost per second

    // The start colour is one of `colors` (drawn per particle) or startColor when the
    // list is empty; over its life it is multiplied by a tint running startTint..endTint.
    Color startColor = Color::white();
    std::vector<Color> colors{};
    Color startTint = Color::white();
    Color endTint{1.f, 1.f, 1.f, 0.f};

    EmitterShape shape = EmitterShape::Point;
    float radius = 0.f;
    float angle = 30.f;
    Vec2 direction{0.f, 1.f};   // in the emitter's space
    bool worldSpace = true;     // particles stay where they were emitted when the emitter moves
    ParticleLook look = ParticleLook::SoftDot;
    SpriteRef sprite{};         // look Sprite
    bool additive = false;      // light adds up (sparks, fire)
};

}  // namespace engine
