/*
 * Runs any number of overlapping shakes and turns them into one view offset for the camera on the
 * same object. shake checks a preset and adds it to active_; advance moves each entry on, sums
 * their offsets, drops the finished ones and hands the result to the camera. Each shake travels
 * between random directions, one step per 1/frequency seconds, while its falloff shrinks the
 * amplitude. stop empties the list and puts the camera back at rest.
 */
#include "engine/render/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
std::vector<CameraShake*>& shakes() {
    static std::vector<CameraShake*> list;
    return list;
}
constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kMinFrequency = 1.f;
constexpr float kMaxFrequency = 120.f;
}  // namespace

CameraShake::~CameraShake() { unlist(); }

void CameraShake::onEnable() {
    if (!listed_) {
        shakes().push_back(this);
        listed_ = true;
    }
}

void CameraShake::onDisable() {
    // Stopping clears the camera's offset too; otherwise the view would stay displaced, as advance
    // is what moves it back.
    stop();
    unlist();
}

void CameraShake::unlist() {
    if (!listed_) return;
    auto& v = shakes();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    listed_ = false;
}

const std::vector<CameraShake*>& CameraShake::live() { return shakes(); }

// Looks the camera up on the object only when the kept reference gives null, so a camera added
// later is still found.
Camera* CameraShake::camera() {
    if (Camera* c = camera_.get()) return c;
    camera_.reset(gameObject().getComponent<Camera>());
    return camera_.get();
}

std::vector<ShakePreset> CameraShake::defaultPresets() {
    return {
        {"hit", 0.15f, 0.08f, 30.f, ShakeFalloff::Linear},
        {"gunshot", 0.1f, 0.05f, 30.f, ShakeFalloff::Linear},
        {"small explosion", 0.3f, 0.2f, 25.f, ShakeFalloff::EaseOut},
        {"large explosion", 0.6f, 0.45f, 20.f, ShakeFalloff::EaseOut},
    };
}

void CameraShake::play(int index) {
    if (presets.empty()) {
        Log::line("camera shake has no presets");
        return;
    }
    if (index < 0 || index >= static_cast<int>(presets.size())) {
        Log::line("camera shake preset " + std::to_string(index) + " does not exist: playing preset 0");
        index = 0;
    }
    shake(presets[static_cast<size_t>(index)]);
}

void CameraShake::play(std::string_view name) {
    for (const auto& p : presets)
        if (p.name == name) {
            shake(p);
            return;
        }
    Log::line("camera shake preset not found: " + std::string(name));
}

Vec2 CameraShake::randomDirection() {
    // SplitMix64: small, fast, and the same on every platform.
    uint64_t z = (rngState_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the fraction is at least 0 and below 1 before it
    // becomes an angle.
    float angle = float(z >> 40) / float(1ull << 24) * kTwoPi;
    return {std::cos(angle), std::sin(angle)};
}

void CameraShake::shake(const ShakePreset& preset) {
    // The negated comparisons also reject NaN. A zero duration must not get through, because
    // advance divides by it.
    if (!(preset.duration > 0.f) || !(preset.strength > 0.f) || !std::isfinite(preset.strength) ||
        !std::isfinite(preset.duration))
        return;
    Active a;
    a.preset = preset;
    // std::clamp would pass NaN on, so a frequency that is not finite becomes the minimum first.
    // The range keeps a step between 1/120 and 1 second.
    a.preset.frequency = std::clamp(std::isfinite(preset.frequency) ? preset.frequency : kMinFrequency,
                                    kMinFrequency, kMaxFrequency);
    // Starting from zero lets the view leave its rest position smoothly instead of jumping to the
    // first direction.
    a.from = {};
    a.to = randomDirection();
    a.stepLeft = 1.f / a.preset.frequency;
    active_.push_back(a);
}

void CameraShake::stop() {
    active_.clear();
    offset_ = {};
    // Uses the kept reference without a lookup: advance sets an offset only after camera() has
    // filled it.
    if (Camera* c = camera_.get()) c->setShakeOffset({});
}

void CameraShake::advance(float dt) {
    if (active_.empty()) {
        if (offset_.x != 0.f || offset_.y != 0.f) stop();
        return;
    }
    // A negative or NaN step counts as no time passed.
    if (!(dt >= 0.f)) dt = 0.f;
    Vec2 sum{};
    float limit = 0.f;
    for (auto& a : active_) {
        a.elapsed += dt;
        a.stepLeft -= dt;
        float step = 1.f / a.preset.frequency;
        // A long frame can span several steps. At 25 changes per second a step lasts 0.04 s; a new
        // shake given dt = 0.1 goes from 0.04 to -0.06, turns twice and ends with 0.02 left,
        // halfway along its step.
        while (a.stepLeft <= 0.f) {
            a.from = a.to;
            // Each new direction turns away from the last by at least a quarter turn, so
            // the view swings back and forth instead of drifting.
            Vec2 d = randomDirection();
            if (Vec2::dot(d, a.from) > 0.f) d = -d;
            a.to = d;
            a.stepLeft += step;
        }
        float t = std::min(a.elapsed / a.preset.duration, 1.f);
        float amp = a.preset.strength;
        // Halfway through, Linear leaves half the strength and EaseOut a quarter: 0.2 becomes 0.1
        // or 0.05.
        if (a.preset.falloff == ShakeFalloff::Linear) amp *= 1.f - t;
        else if (a.preset.falloff == ShakeFalloff::EaseOut) amp *= (1.f - t) * (1.f - t);
        float f = 1.f - a.stepLeft / step;
        sum += Vec2::lerp(a.from, a.to, f) * amp;
        limit = std::max(limit, a.preset.strength);
    }
    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [](const Active& a) { return a.elapsed >= a.preset.duration; }),
                  active_.end());
    // When the last shake ends the offset is exactly zero, whatever the final frame added up to.
    if (active_.empty()) sum = {};
    float len = sum.length();
    // Shakes of 0.45 and 0.08 pulling the same way could reach 0.53; the sum is scaled back to
    // 0.45 with its direction kept.
    if (len > limit && len > 0.f) sum = sum * (limit / len);
    offset_ = sum;
    if (Camera* c = camera()) c->setShakeOffset(offset_);
}

void CameraShake::describe(TypeBuilder<CameraShake>& t) {
    t.field("presets", &CameraShake::presets);
    // play has two overloads, so the cast is needed to pick the one taking an index.
    t.op("Play", static_cast<void (CameraShake::*)(int)>(&CameraShake::play));
    t.op("Stop", &CameraShake::stop);
}

}  // namespace engine
