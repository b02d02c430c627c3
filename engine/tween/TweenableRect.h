#pragma once
#include "engine/core/Vec2.h"

namespace engine {

// A UI element's rectangle as size and position tweens drive it: implemented by the UI
// layer's rect component. Sizes and anchored positions are in reference-canvas units.
class TweenableRect {
public:
    virtual ~TweenableRect() = default;

    virtual Vec2 tweenSize() const = 0;
    virtual void setTweenSize(Vec2 size) = 0;
    // The position relative to the anchors.
    virtual Vec2 tweenAnchoredPosition() const = 0;
    virtual void setTweenAnchoredPosition(Vec2 position) = 0;
};

}  // namespace engine
