#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/AnimatedAlpha.h"
#include "engine/tween/TweenableColor.h"
#include "engine/tween/ValueTween.h"

namespace engine {

template <typename T>
class TypeBuilder;

// The opacity and touchability of a whole UI subtree: every graphic below draws with its
// own alpha times the alphas of the groups above it; interactable false makes the buttons
// below ignore presses; blocksRaycasts false lets presses pass through to what lies
// underneath. A fade tween (TweenableColor, an animation clip's alpha) drives `alpha`.
class CanvasGroup : public Component, public TweenableColor, public AnimatedAlpha {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;

    void onEnable() override;

    void setAlpha(float a) { alpha = a; }

    // A tween of `alpha` bound to this component (it stops when the group goes):
    //   group.fadeTo(0.f, 0.3f).setUnscaled();
    ValueTween<float>& fadeTo(float to, float duration);
    // From `from` to the alpha it has now; `from` shows at once.
    ValueTween<float>& fadeFrom(float from, float duration);

    Color tweenColor() const override { return {1.f, 1.f, 1.f, alpha}; }
    void setTweenColor(Color c) override { alpha = c.a; }
    float tweenAlpha() const override { return alpha; }
    void setTweenAlpha(float a) override { alpha = a; }
    void setAnimatedAlpha(float a) override { alpha = a; }

    static void describe(TypeBuilder<CanvasGroup>& t);
};

}  // namespace engine
