/*
 * Turns property and interpolation names into enum values, registers the members of clips, tracks
 * and keys with the record builders, and works out how long a clip lasts. The three describe
 * functions follow the nesting: a clip holds tracks, and a track holds keys.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldCodec.h"
#include "engine/assets/RecordBuilder.h"

namespace engine {

// Names match exactly, including case. An unknown name returns false and leaves out untouched.
bool enumFromName(std::string_view name, AnimatedProperty& out) {
    if (name == "Position") out = AnimatedProperty::Position;
    else if (name == "Scale") out = AnimatedProperty::Scale;
    else if (name == "Rotation") out = AnimatedProperty::Rotation;
    else if (name == "Alpha") out = AnimatedProperty::Alpha;
    else if (name == "Sprite") out = AnimatedProperty::Sprite;
    else return false;
    return true;
}

bool enumFromName(std::string_view name, KeyInterpolation& out) {
    if (name == "Linear") out = KeyInterpolation::Linear;
    else if (name == "Smooth") out = KeyInterpolation::Smooth;
    else if (name == "Step") out = KeyInterpolation::Step;
    else return false;
    return true;
}

void AnimationKey::describe(RecordBuilder<AnimationKey>& r) {
    r.field("time", &AnimationKey::time)
        .field("value", &AnimationKey::value)
        .field("sprite", &AnimationKey::sprite)
        .field("interpolation", &AnimationKey::interpolation);
}

void AnimationTrack::describe(RecordBuilder<AnimationTrack>& r) {
    r.field("path", &AnimationTrack::path).field("property", &AnimationTrack::property).field("keys", &AnimationTrack::keys);
}

float AnimationClip::duration() const {
    // A positive, finite length wins even when keys lie beyond it. Otherwise the latest finite key
    // time counts, whatever the key order: length 0 with keys at 0.2 and 0.5 gives 0.5, and a clip
    // without keys gives 0.
    if (length > 0.f && std::isfinite(length)) return length;
    float end = 0.f;
    for (const auto& t : tracks)
        for (const auto& k : t.keys)
            if (std::isfinite(k.time)) end = std::max(end, k.time);
    return end;
}

void AnimationClip::describe(RecordBuilder<AnimationClip>& r) {
    r.field("name", &AnimationClip::name)
        .field("length", &AnimationClip::length)
        .field("loop", &AnimationClip::loop)
        .field("tracks", &AnimationClip::tracks);
}

}  // namespace engine
