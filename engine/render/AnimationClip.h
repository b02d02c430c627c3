#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetName.h"

namespace engine {

template <typename R>
class RecordBuilder;

// What a track drives on its object: local position, local scale, local rotation about z
// (degrees), opacity, or the sprite shown.
enum class AnimatedProperty { Position, Scale, Rotation, Alpha, Sprite };
bool enumFromName(std::string_view name, AnimatedProperty& out);

// How the value moves from a key to the next: in a straight line, easing in and out, or
// holding until the next key.
enum class KeyInterpolation { Linear, Smooth, Step };
bool enumFromName(std::string_view name, KeyInterpolation& out);

struct AnimationKey {
    float time = 0.f;            // seconds from the clip's start
    std::vector<float> value;    // 1 number (rotation, alpha) or 2..3 (position, scale)
    SpriteRef sprite;            // sprite tracks
    KeyInterpolation interpolation = KeyInterpolation::Linear;

    static void describe(RecordBuilder<AnimationKey>& r);
};

struct AnimationTrack {
    std::string path;            // object below the player ("Image", "BG/Text"); "" its own
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<AnimationKey> keys;  // in time order

    static void describe(RecordBuilder<AnimationTrack>& r);
};

struct AnimationClip {
    std::string name;
    float length = 0.f;          // seconds; 0: the time of the last key
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    float duration() const;
    static void describe(RecordBuilder<AnimationClip>& r);
};

}  // namespace engine
