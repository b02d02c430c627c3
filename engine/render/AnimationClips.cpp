/*
 * Builds ready-made clips whose key times are fractions of the requested seconds, so a longer clip
 * keeps its shape. The tracks use an empty path, which is the player's own object, and the keys
 * ease unless told otherwise.
 */
#include "engine/render/AnimationClips.h"

namespace engine {
namespace {
AnimationKey key(float t, std::vector<float> v, KeyInterpolation i = KeyInterpolation::Smooth) {
    AnimationKey k;
    k.time = t;
    k.value = std::move(v);
    k.interpolation = i;
    return k;
}
}  // namespace

AnimationClip AnimationClips::zoomIn(std::string name, float seconds) {
    AnimationClip c;
    c.name = std::move(name);
    c.length = seconds;
    // With 0.3 seconds the scale peaks at 1.08 at 0.21 s and is back to 1 at 0.3 s, while alpha is
    // already full at 0.15 s.
    c.tracks.push_back({"", AnimatedProperty::Scale,
                        {key(0.f, {0.f, 0.f, 1.f}), key(seconds * 0.7f, {1.08f, 1.08f, 1.f}), key(seconds, {1.f, 1.f, 1.f})}});
    c.tracks.push_back({"", AnimatedProperty::Alpha, {key(0.f, {0.f}), key(seconds * 0.5f, {1.f})}});
    return c;
}

AnimationClip AnimationClips::fadeOut(std::string name, float seconds) {
    AnimationClip c;
    c.name = std::move(name);
    c.length = seconds;
    c.tracks.push_back({"", AnimatedProperty::Alpha, {key(0.f, {1.f}), key(seconds, {0.f})}});
    return c;
}

AnimationClip AnimationClips::pop(std::string name, float seconds) {
    AnimationClip c;
    c.name = std::move(name);
    c.length = seconds;
    // Starts and ends at scale 1, so the clip leaves no change in size behind. With 0.35 seconds
    // the keys fall at 0, 0.105, 0.2275 and 0.35.
    c.tracks.push_back({"", AnimatedProperty::Scale,
                        {key(0.f, {1.f, 1.f, 1.f}), key(seconds * 0.3f, {0.85f, 0.85f, 1.f}),
                         key(seconds * 0.65f, {1.12f, 1.12f, 1.f}), key(seconds, {1.f, 1.f, 1.f})}});
    return c;
}

}  // namespace engine
