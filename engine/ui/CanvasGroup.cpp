/*
 * Attaches a group's opacity and touch settings to the rect on the same object and makes tweens of
 * its alpha. The fades reach the group through a Ref and are also bound to the component as their
 * target.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTarget.h"
#include "engine/ui/UiRect.h"

namespace engine {

void CanvasGroup::onEnable() {
    // Without a UiRect on the same object the group is not attached to anything.
    if (auto* r = gameObject().getComponent<UiRect>()) r->setGroup(this);
}

ValueTween<float>& CanvasGroup::fadeTo(float to, float duration) {
    Ref<CanvasGroup> self(this);
    // The lambdas hold a Ref instead of `this`, because the tween manager may keep them longer
    // than the group lives. With the group gone, the getter gives 0 and the setter does nothing.
    auto& tween = TweenManager::of(runtime()).to<float>(
        [self] { CanvasGroup* g = self.get(); return g ? g->alpha : 0.f; },
        [self](float a) { if (CanvasGroup* g = self.get()) g->alpha = a; }, to, duration);
    tween.setTarget(TweenTarget::component(*this));
    return tween;
}

ValueTween<float>& CanvasGroup::fadeFrom(float from, float duration) {
    Ref<CanvasGroup> self(this);
    auto& tween = TweenManager::of(runtime()).from<float>(
        [self] { CanvasGroup* g = self.get(); return g ? g->alpha : 0.f; },
        [self](float a) { if (CanvasGroup* g = self.get()) g->alpha = a; }, from, duration);
    tween.setTarget(TweenTarget::component(*this));
    return tween;
}

void CanvasGroup::describe(TypeBuilder<CanvasGroup>& t) {
    t.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.op("SetAlpha", &CanvasGroup::setAlpha);
}

}  // namespace engine
