#pragma once
#include "engine/core/Color.h"

namespace engine {

// A colour that fades and colour tweens can drive: implemented by the components that
// draw (sprites, UI images and texts) or group drawing (a canvas group's alpha). The
// tween layer finds it on an object by this interface and binds to the component's
// handle, so a tween stops when the component or its object goes.
class TweenableColor {
public:
    virtual ~TweenableColor() = default;

    virtual Color tweenColor() const = 0;
    virtual void setTweenColor(Color color) = 0;

    // Fades drive the alpha alone; something that has only an alpha overrides these.
    virtual float tweenAlpha() const { return tweenColor().a; }
    virtual void setTweenAlpha(float alpha) {
        Color c = tweenColor();
        c.a = alpha;
        setTweenColor(c);
    }
};

}  // namespace engine
