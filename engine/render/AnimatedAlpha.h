#pragma once

namespace engine {

// A component whose opacity an animation clip may drive (renderers here; a UI canvas
// group may take part too by deriving from this).
class AnimatedAlpha {
public:
    virtual ~AnimatedAlpha() = default;
    // 0 transparent .. 1 opaque, as the clip's alpha track reads at this moment.
    virtual void setAnimatedAlpha(float alpha) = 0;
};

}  // namespace engine
