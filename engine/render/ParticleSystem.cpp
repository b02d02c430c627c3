/*
 * Emits, moves and draws particles. play() seeds the generator and starts a cycle; on each update
 * simulate() ages and moves the live particles, then works out how many the rate and the bursts
 * owe and passes that count to spawn(). draw() turns the survivors into one batch of quads. The
 * methods share settings, the particle list and the generator, and positions are kept in world or
 * emitter space according to settings.worldSpace, which spawn(), boundsFor() and draw() must all
 * read the same way.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Angles.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;
// Limits the live particles, the size of each burst and the number spawned in one step.
constexpr int kParticleCap = 10000;  // whatever a file says
// Two triangles sharing the diagonal from corner 0 to corner 2.
constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Vec2 rotate(Vec2 v, float degrees) {
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}
}  // namespace

void ParticleSystem::onCreate() {
    if (preset_.empty()) return;
    auto base = ParticlePresets::byName(preset_);
    if (!base) {
        Log::line("particle preset not found: " + preset_ + " (on " + gameObject().path() + ")");
        return;
    }
    // The preset overwrites settings, so the present values are set aside and the fields recorded
    // in fileFields_ are copied back over it. Those fields win over the preset; the others take
    // its values.
    ParticleSettings fromFile = settings;
    settings = *base;
    for (CopyField copy : fileFields_) copy(settings, fromFile);
}

void ParticleSystem::onEnable() {
    Renderer::onEnable();
    // A system that is already playing keeps its cycle and seed when it is enabled again.
    if (playOnAwake && !playing_) play();
}

void ParticleSystem::applyPreset(const ParticleSettings& preset) {
    settings = preset;
    // Makes resolveSprite() look the image up afresh. Live particles and the running cycle are
    // left as they are.
    image_.reset();
}

// A float holds 24 bits exactly, so dropping the low 8 of a 32-bit draw keeps the result below 1,
// with no rounding up.
float ParticleSystem::random01() { return float(rng_() >> 8) * (1.f / 16777216.f); }

float ParticleSystem::range(float lo, float hi) { return lo + (hi - lo) * random01(); }

// Restarts the cycle but keeps live particles. A nonzero randomSeed repeats the same sequence on
// each play; zero picks a new seed.
void ParticleSystem::play() {
    uint32_t seed = randomSeed != 0 ? static_cast<uint32_t>(randomSeed)
                                    : static_cast<uint32_t>(Random::range(1, INT_MAX));
    rng_.seed(seed);
    playing_ = true;
    cycleTime_ = 0.f;
    emittedInCycle_ = 0;
    burstDone_.assign(settings.bursts.size(), false);
}

// Without clearParticles the live ones finish their lives, since simulate() moves them before it
// looks at playing_.
void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    if (clearParticles) particles_.clear();
}

// Works whether or not a cycle is playing, and still respects maxParticles.
void ParticleSystem::emit(int count) {
    if (count <= 0) return;
    if (!gameObject().activeInHierarchy()) return;
    spawn(transform().worldMatrix(), count);
}

void ParticleSystem::update() { simulate(runtime().time().deltaTime); }

// Old particles move before new ones are spawned, so a new particle is first drawn at its starting
// point with age 0.
void ParticleSystem::simulate(float dt) {
    if (!(dt > 0.f)) return;
    const float gravity = settings.gravity * kGravity;
    // With drag 3, a step of 0.1 s keeps 0.7 of the speed. A step of 0.5 s would give -0.5 and
    // reverse the motion, hence the floor at zero.
    const float keep = std::max(0.f, 1.f - settings.drag * dt);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, so i stays put to process it next. Removal is
            // cheap, but the drawing order can change.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Gravity acts along y of the space the particles are kept in, so with worldSpace off it
        // turns with the emitter.
        p.velocity.y -= gravity * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
    if (!playing_) return;

    // The minimum keeps each pass moving forward when duration is zero, negative or NaN. After 64
    // passes, time not yet used stays in cycleTime_ for the next step.
    const float duration = settings.duration > 1e-3f ? settings.duration : 1e-3f;
    const bool rated = settings.rate > 0.f && std::isfinite(settings.rate);
    cycleTime_ += dt;
    int count = 0;
    // One pass per cycle this step reaches (a long step on a short looping cycle may span
    // several); the rate's count is worked out from the cycle's start, so rounding never
    // loses a particle.
    for (int pass = 0; pass < 64; ++pass) {
        const float end = std::min(cycleTime_, duration);
        if (rated) {
            // At rate 12 and 0.25 s into the cycle, 3 are due; if 2 were emitted, 1 is added. The
            // small offset rescues products that round to just under a whole number, and the limit
            // comes before the cast because a float too large for int has no defined conversion.
            int due = static_cast<int>(std::min(std::floor(settings.rate * end + 1e-4f), float(kParticleCap)));
            count += std::max(due - emittedInCycle_, 0);
            emittedInCycle_ = std::max(due, emittedInCycle_);
        }
        // Both lengths are checked because settings.bursts may change after burstDone_ was sized.
        // A burst timed at or after the end of the cycle does not fire.
        for (size_t b = 0; b < settings.bursts.size() && b < burstDone_.size(); ++b)
            if (!burstDone_[b] && settings.bursts[b].time <= end && settings.bursts[b].time < duration) {
                burstDone_[b] = true;
                count += std::clamp(settings.bursts[b].count, 0, kParticleCap);
            }
        if (cycleTime_ < duration) break;
        if (!settings.looping) {
            playing_ = false;
            break;
        }
        // The excess carries over: 1.02 s into a 1 s cycle becomes 0.02 s into the next, so
        // looping does not drift.
        cycleTime_ -= duration;
        emittedInCycle_ = 0;
        burstDone_.assign(settings.bursts.size(), false);
    }
    count = std::min(count, kParticleCap);
    if (count > 0) spawn(transform().worldMatrix(), count);
}

// Once the system is full the rest of count is dropped, not kept for later. The order of the
// random draws matters: changing it changes what a given seed produces.
void ParticleSystem::spawn(const Affine2& world, int count) {
    const ParticleSettings& s = settings;
    const int cap = std::clamp(s.maxParticles, 0, kParticleCap);
    Vec2 axis = s.direction.normalized();
    if (axis.sqrLength() == 0.f) axis = {0.f, 1.f};
    for (int k = 0; k < count && static_cast<int>(particles_.size()) < cap; ++k) {
        Particle p;
        Vec2 local{}, dir{};
        switch (s.shape) {
            case EmitterShape::Point: {
                float a = range(0.f, 360.f);
                dir = rotate({1.f, 0.f}, a);
                break;
            }
            case EmitterShape::Circle: {
                float a = range(0.f, 360.f);
                // The square root spreads particles evenly over the disc's area; a plain uniform
                // radius would crowd them at the centre.
                float r = std::sqrt(random01()) * std::max(s.radius, 0.f);
                dir = rotate({1.f, 0.f}, a);
                local = dir * r;
                break;
            }
            case EmitterShape::Cone: {
                // angle is the full opening of the cone: 30 gives up to 15 degrees on either side
                // of the axis.
                float a = range(-0.5f, 0.5f) * s.angle;
                dir = rotate(axis, a);
                Vec2 across{-axis.y, axis.x};
                local = across * (range(-1.f, 1.f) * std::max(s.radius, 0.f));
                break;
            }
        }
        float speed = range(s.speedMin, s.speedMax);
        p.lifetime = std::max(range(s.lifetimeMin, s.lifetimeMax), 1e-3f);
        p.size = std::max(range(s.sizeMin, s.sizeMax), 0.f);
        p.rotation = range(s.rotationMin, s.rotationMax);
        p.spin = range(s.spinMin, s.spinMax);
        // With 3 colours a draw of 0.99 gives 2.97, so index 2; the min guards the last index
        // against rounding.
        p.color = s.colors.empty() ? s.startColor
                                   : s.colors[std::min(s.colors.size() - 1, size_t(random01() * float(s.colors.size())))];
        if (s.worldSpace) {
            p.position = world.apply(local);
            // Normalized after the transform so that the emitter's scale does not change the
            // speed. In emitter space the scale is applied when drawing instead.
            p.velocity = world.applyVector(dir).normalized() * speed;
        } else {
            p.position = local;
            p.velocity = dir * speed;
        }
        if (!p.position.isFinite() || !p.velocity.isFinite()) continue;
        particles_.push_back(p);
    }
}

WorldRect ParticleSystem::boundsFor(const Affine2& world) const {
    if (particles_.empty()) return WorldRect::around(world.apply({}));
    // A particle that shrinks is largest at birth, so the factor never falls below 1.
    float grow = std::max(settings.endSize, 1.f);
    auto at = [&](Vec2 p) { return settings.worldSpace ? p : world.apply(p); };
    WorldRect r = WorldRect::around(at(particles_.front().position));
    float biggest = 0.f;
    for (const Particle& p : particles_) {
        r.include(at(p.position));
        biggest = std::max(biggest, p.size);
    }
    // The square root of the determinant is the average scale: 2 by 8 gives 4. draw() sizes its
    // quads the same way.
    float scale = settings.worldSpace ? 1.f : std::sqrt(std::fabs(world.determinant()));
    // Half the diagonal of a square is about 0.71 of its side, so 0.75 covers any rotation. Size
    // 0.2 with endSize 2.5 grows the bounds by 0.375.
    return r.expanded(biggest * grow * scale * 0.75f);
}

void ParticleSystem::resolveSprite() {
    if (settings.look != ParticleLook::Sprite) return;
    // The image is reused while the name stays the same; a lookup that gave nothing is tried again
    // at the next draw.
    if (image_ && imageName_ == settings.sprite.name) return;
    imageName_ = settings.sprite.name;
    image_ = imageName_.empty() ? nullptr : SpriteLibrary::get(imageName_);
}

void ParticleSystem::draw(RenderContext& context, const Affine2& world) {
    if (particles_.empty()) return;
    SDL_Texture* texture = nullptr;
    switch (settings.look) {
        case ParticleLook::SoftDot:
            if (auto dot = SpriteLibrary::softDot()) texture = dot->texture(context.device());
            break;
        // Leaves the texture null, as does a sprite without an image.
        case ParticleLook::Square:
            break;
        case ParticleLook::Sprite:
            resolveSprite();
            if (image_) texture = image_->texture(context.device());
            break;
    }
    // World-space particles already went through the emitter's matrix in spawn(); applying it
    // again would move them twice.
    const Affine2 m = settings.worldSpace ? context.worldToScreen() : context.worldToScreen() * world;
    const float toPixels = context.pixelsPerUnit() * (settings.worldSpace ? 1.f : std::sqrt(std::fabs(world.determinant())));
    vertices_.clear();
    indices_.clear();
    for (const Particle& p : particles_) {
        // Stays below 1, because simulate() removes particles that reach their lifetime, and
        // spawn() keeps lifetimes above zero.
        float t = p.age / p.lifetime;
        Color c = multiply(p.color, Color::lerp(settings.startTint, settings.endTint, t));
        if (c.a <= 0.f) continue;
        // Size 0.2 with endSize 0.6 is 0.16 wide at half its life; at 50 pixels per unit, half is
        // 4.
        float half = 0.5f * p.size * (1.f + (settings.endSize - 1.f) * t) * toPixels;
        // Skips quads under a tenth of a pixel wide, and NaN sizes as well.
        if (!(half > 0.05f)) continue;
        Vec2 centre = m.apply(p.position);
        // Screen y runs down, so a turn counter-clockwise in the world is clockwise here.
        Vec2 ax = rotate({half, 0.f}, -p.rotation), ay = rotate({0.f, half}, -p.rotation);
        SDL_Color col = RenderContext::toSdl(c);
        int base = static_cast<int>(vertices_.size());
        // Unrotated, the corners run from the top left clockwise on screen, in step with uv.
        Vec2 q[4] = {centre - ax - ay, centre + ax - ay, centre + ax + ay, centre - ax + ay};
        const SDL_FPoint uv[4] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
        for (int i = 0; i < 4; ++i) vertices_.push_back({{q[i].x, q[i].y}, col, uv[i]});
        for (int i : kQuad) indices_.push_back(base + i);
    }
    if (vertices_.empty()) return;
    context.drawTriangles(texture, vertices_, &indices_, settings.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
}

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& t) {
    using P = ParticleSystem;
    using S = ParticleSettings;
    // A new member of ParticleSettings needs a row here before it can be set by name.
    t.property("preset", &P::setPreset)
        .field("playOnAwake", &P::playOnAwake)
        .field("randomSeed", &P::randomSeed)
        .field("sortingLayer", &P::sortingLayer)
        .field("sortingOrder", &P::sortingOrder)
        .property("duration", &P::setSetting<&S::duration>)
        .property("looping", &P::setSetting<&S::looping>)
        .property("maxParticles", &P::setSetting<&S::maxParticles>)
        .property("rate", &P::setSetting<&S::rate>)
        .property("bursts", &P::setSetting<&S::bursts>)
        .property("lifetimeMin", &P::setSetting<&S::lifetimeMin>)
        .property("lifetimeMax", &P::setSetting<&S::lifetimeMax>)
        .property("speedMin", &P::setSetting<&S::speedMin>)
        .property("speedMax", &P::setSetting<&S::speedMax>)
        .property("sizeMin", &P::setSetting<&S::sizeMin>)
        .property("sizeMax", &P::setSetting<&S::sizeMax>)
        .property("endSize", &P::setSetting<&S::endSize>)
        .property("rotationMin", &P::setSetting<&S::rotationMin>)
        .property("rotationMax", &P::setSetting<&S::rotationMax>)
        .property("spinMin", &P::setSetting<&S::spinMin>)
        .property("spinMax", &P::setSetting<&S::spinMax>)
        .property("gravity", &P::setSetting<&S::gravity>)
        .property("drag", &P::setSetting<&S::drag>)
        .property("startColor", &P::setSetting<&S::startColor>)
        .property("colors", &P::setSetting<&S::colors>)
        .property("startTint", &P::setSetting<&S::startTint>)
        .property("endTint", &P::setSetting<&S::endTint>)
        .property("shape", &P::setSetting<&S::shape>)
        .property("radius", &P::setSetting<&S::radius>)
        .property("angle", &P::setSetting<&S::angle>)
        .property("direction", &P::setSetting<&S::direction>)
        .property("worldSpace", &P::setSetting<&S::worldSpace>)
        .property("look", &P::setSetting<&S::look>)
        .property("sprite", &P::setSetting<&S::sprite>)
        .property("additive", &P::setSetting<&S::additive>);
    // The cast picks the stopEmitting that takes no arguments.
    t.op("Play", &P::play).op("Stop", static_cast<void (P::*)()>(&P::stopEmitting));
}

}  // namespace engine
