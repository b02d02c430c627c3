/*
 * Plays one clip at a time on an object and the objects below it. play() picks the clip, bind()
 * resolves each track's target once, and sample() writes the pose for a given time; update() then
 * moves the clock through advance(). playing_ is an index into clips, or -1 when idle, and bound_
 * runs parallel to the playing clip's tracks. A clip that reaches its end, or is completed early,
 * goes through finish(), which notifies the listeners.
 */
#include "engine/render/AnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/AnimatedAlpha.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

float component(const AnimationKey& k, size_t i, float fallback) { return i < k.value.size() ? k.value[i] : fallback; }

// The key at or before t, and how far t is towards the next one (0..1, eased).
size_t locate(const std::vector<AnimationKey>& keys, float t, float& f) {
    // The list must not be empty; sample() skips tracks without keys. Before the first key f stays
    // 0, so that key's value holds.
    f = 0.f;
    if (t <= keys.front().time) return 0;
    for (size_t k = 0; k + 1 < keys.size(); ++k) {
        const float t0 = keys[k].time, t1 = keys[k + 1].time;
        // The first key later than t ends the stretch. Of two neighbouring keys with the same time
        // the later one applies from that time on, which gives a jump, except at the very start of
        // the track.
        if (t < t1) {
            float span = t1 - t0;
            f = span > 0.f ? std::clamp((t - t0) / span, 0.f, 1.f) : 1.f;
            switch (keys[k].interpolation) {
                case KeyInterpolation::Linear: break;
                // Smoothstep: slow at both ends. A quarter of the way, f = 0.25, becomes 0.0625 *
                // 2.5 = 0.15625.
                case KeyInterpolation::Smooth: f = f * f * (3.f - 2.f * f); break;
                case KeyInterpolation::Step: f = 0.f; break;
            }
            return k;
        }
    }
    return keys.size() - 1;
}

float mix(const std::vector<AnimationKey>& keys, size_t k, float f, size_t i, float fallback) {
    float a = component(keys[k], i, fallback);
    // Also keeps the last key, which has no successor, from reading past the end.
    if (f <= 0.f || k + 1 >= keys.size()) return a;
    float b = component(keys[k + 1], i, fallback);
    return a + (b - a) * f;
}

}  // namespace

void AnimationPlayer::onEnable() {
    if (playAutomatically && !defaultClip.empty()) play(defaultClip);
}

void AnimationPlayer::update() {
    advance(unscaledTime ? runtime().time().unscaledDeltaTime : runtime().time().deltaTime);
}

void AnimationPlayer::addClip(AnimationClip c) {
    for (auto& existing : clips)
        if (existing.name == c.name) {
            // Replacing in place keeps the other clips' positions, so playing_ stays valid.
            existing = std::move(c);
            return;
        }
    clips.push_back(std::move(c));
}

const AnimationClip* AnimationPlayer::clip(std::string_view name) const {
    for (const auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

bool AnimationPlayer::play(std::string_view name) {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) {
            playing_ = static_cast<int>(i);
            time_ = 0.f;
            // sample() reads bound_, so binding comes first. Sampling at once shows the opening
            // pose without waiting for the next update; playing the same clip again restarts it.
            bind();
            sample(0.f);
            return true;
        }
    Log::line("animation clip not found: " + std::string(name) + " on " + gameObject().path());
    return false;
}

bool AnimationPlayer::isPlaying(std::string_view name) const {
    return playing_ >= 0 && clips[static_cast<size_t>(playing_)].name == name;
}

const std::string& AnimationPlayer::currentClip() const {
    // A static empty string lets the idle case return a reference too.
    static const std::string none;
    return playing_ >= 0 ? clips[static_cast<size_t>(playing_)].name : none;
}

// Leaves the objects in their last sampled pose and notifies no listener, unlike complete().
void AnimationPlayer::stop() {
    playing_ = -1;
    bound_.clear();
}

void AnimationPlayer::complete() {
    if (playing_ < 0) return;
    float d = clips[static_cast<size_t>(playing_)].duration();
    // Samples the end pose directly, so a looping clip also finishes here instead of wrapping to
    // its start.
    sample(d);
    finish();
}

void AnimationPlayer::bind() {
    bound_.clear();
    const AnimationClip& c = clips[static_cast<size_t>(playing_)];
    for (const auto& track : c.tracks) {
        Bound b;
        GameObject* target = track.path.empty() ? &gameObject() : gameObject().find(track.path);
        if (!target) {
            Log::line("animation " + c.name + " on " + gameObject().path() + ": no object \"" + track.path + "\"");
            // The empty entry keeps bound_[i] matched to tracks[i]; sample() finds no object for
            // it and moves on.
            bound_.push_back(b);
            continue;
        }
        b.object = target->handle();
        if (track.property == AnimatedProperty::Alpha) {
            for (const auto& comp : target->components())
                if (auto* a = dynamic_cast<AnimatedAlpha*>(comp.get()); a && !comp->isDestroyed()) {
                    b.alpha = a;
                    // The serial lets sample() check that the component still belongs to the
                    // object before it uses the raw pointer.
                    b.componentSerial = comp->serial();
                    break;
                }
        } else if (track.property == AnimatedProperty::Sprite) {
            if ((b.sprite = target->getComponent<SpriteRenderer>())) b.componentSerial = b.sprite->serial();
        }
        bound_.push_back(b);
    }
}

void AnimationPlayer::sample(float t) {
    if (playing_ < 0) return;
    const AnimationClip& c = clips[static_cast<size_t>(playing_)];
    Runtime& rt = runtime();
    for (size_t i = 0; i < c.tracks.size() && i < bound_.size(); ++i) {
        const AnimationTrack& track = c.tracks[i];
        if (track.keys.empty()) continue;
        GameObject* obj = rt.get(bound_[i].object);
        if (!obj) continue;
        float f = 0.f;
        size_t k = locate(track.keys, t, f);
        const auto& keys = track.keys;
        Transform& tr = obj->transform();
        switch (track.property) {
            case AnimatedProperty::Position: {
                Vec3 p = tr.localPosition();
                // The current coordinates serve as fallback, so an axis that the keys leave out
                // keeps its value.
                tr.setLocalPosition({mix(keys, k, f, 0, p.x), mix(keys, k, f, 1, p.y), mix(keys, k, f, 2, p.z)});
                break;
            }
            case AnimatedProperty::Scale: {
                Vec3 s = tr.localScale();
                tr.setLocalScale({mix(keys, k, f, 0, s.x), mix(keys, k, f, 1, s.y), mix(keys, k, f, 2, s.z)});
                break;
            }
            case AnimatedProperty::Rotation: {
                Vec3 e = tr.localEulerAngles();
                // Only z is driven, and degrees blend as plain numbers: halfway from 350 to 10 is
                // 180, not 0.
                tr.setLocalEulerAngles({e.x, e.y, mix(keys, k, f, 0, e.z)});
                break;
            }
            case AnimatedProperty::Alpha:
                if (bound_[i].alpha && obj->hasComponentSerial(bound_[i].componentSerial))
                    bound_[i].alpha->setAnimatedAlpha(std::clamp(mix(keys, k, f, 0, 1.f), 0.f, 1.f));
                break;
            case AnimatedProperty::Sprite:
                // Sprites cannot blend, so the key at or before t decides; an empty sprite leaves
                // the picture as it is.
                if (bound_[i].sprite && obj->hasComponentSerial(bound_[i].componentSerial) && !keys[k].sprite.empty())
                    bound_[i].sprite->setSprite(keys[k].sprite);
                break;
        }
    }
}

void AnimationPlayer::advance(float dt) {
    // Written as a negated comparison so that NaN is rejected along with negative steps.
    if (playing_ < 0 || !(dt >= 0.f)) return;
    const AnimationClip& c = clips[static_cast<size_t>(playing_)];
    const float d = c.duration();
    time_ += dt;
    if (c.loop) {
        // The remainder carries over: at length 0.5, a clock at 0.55 continues from 0.05. The
        // check avoids fmod by zero, which gives NaN.
        if (d > 0.f) time_ = std::fmod(time_, d);
        sample(time_);
        return;
    }
    if (time_ >= d) {
        // Clamping makes the final pose exact however large the step was.
        time_ = d;
        sample(d);
        finish();
        return;
    }
    sample(time_);
}

void AnimationPlayer::finish() {
    std::string name = clips[static_cast<size_t>(playing_)].name;
    // Cleared before the listeners run; done afterwards, it would wipe out a clip that one of them
    // had just started.
    playing_ = -1;
    bound_.clear();
    // Copies: a listener may play another clip, set a new callback or destroy the object.
    auto callback = endCallback_;
    onEnd.invoke();
    if (callback) callback(name);
}

void AnimationPlayer::describe(TypeBuilder<AnimationPlayer>& t) {
    t.field("clips", &AnimationPlayer::clips)
        .field("defaultClip", &AnimationPlayer::defaultClip)
        .field("playAutomatically", &AnimationPlayer::playAutomatically)
        .field("unscaledTime", &AnimationPlayer::unscaledTime)
        .field("onEnd", &AnimationPlayer::onEnd);
    t.op("Play", &AnimationPlayer::playByName).op("Stop", &AnimationPlayer::stop).op("Complete", &AnimationPlayer::complete);
}

}  // namespace engine
