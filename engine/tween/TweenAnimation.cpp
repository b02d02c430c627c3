/*
 * Turns a list of configured steps into one Sequence owned by the runtime's TweenManager, and
 * forwards the playback operations to it. The component keeps only a weak handle, which sequence()
 * looks up again on each call, so a sequence that has been killed simply reads as absent. play()
 * and complete() build on demand, restart() falls back to play(), and the other operations do
 * nothing without a sequence. Callbacks on the steps and on the sequence maintain the progress
 * counters and fire the event lists.
 */
#include "engine/tween/TweenAnimation.h"

#include <string>

#include "engine/assets/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace engine {

void TweenAnimation::describe(TypeBuilder<TweenAnimation>& t) {
    // These strings are the keys that template files write, so renaming one breaks the files that
    // use it.
    t.field("steps", &TweenAnimation::steps)
        .field("autoPlay", &TweenAnimation::autoPlay)
        .field("loops", &TweenAnimation::loops)
        .field("loopType", &TweenAnimation::loopType)
        .field("unscaled", &TweenAnimation::unscaled)
        .field("onStep", &TweenAnimation::onStep)
        .field("onComplete", &TweenAnimation::onComplete)
        .field("onUpdate", &TweenAnimation::onUpdate)
        .field("onRewind", &TweenAnimation::onRewind);
    t.op("Play", &TweenAnimation::play)
        .op("Pause", &TweenAnimation::pause)
        .op("Rewind", &TweenAnimation::rewind)
        .op("Restart", &TweenAnimation::restart)
        .op("Complete", &TweenAnimation::complete)
        .op("Kill", &TweenAnimation::kill);
}

// Uses find() rather than of(), so a mere query never installs a manager. The cast is needed
// because the manager hands back the base Tween type.
Sequence* TweenAnimation::sequence() const {
    if (handle_.isNull()) return nullptr;
    TweenManager* tweens = TweenManager::find(runtime());
    return tweens ? dynamic_cast<Sequence*>(tweens->get(handle_)) : nullptr;
}

Tween* TweenAnimation::makeStep(const TweenStep& step, int index) {
    const std::string where = gameObject().path() + ": tween step " + std::to_string(index);
    // An empty target means the component's own object. A target that is set but no longer
    // resolves skips the step rather than falling back to that object.
    GameObject* target = step.target.isNull() ? &gameObject() : runtime().get(step.target);
    if (!target) {
        Log::line(where + " has no target object: skipped");
        return nullptr;
    }
    TweenManager& tweens = TweenManager::of(runtime());
    ObjectTweens on(tweens, *target);
    const float d = step.duration;
    // Generic because the makers return different tween types; setRelative() is applied to the
    // concrete type before it narrows to Tween. Shakes and intervals bypass it, so `relative` has
    // no effect on them.
    auto relative = [&step](auto& tween) -> Tween* {
        if (step.relative) tween.setRelative();
        return &tween;
    };
    Tween* t = nullptr;
    switch (step.kind) {
        case TweenStepKind::Move: t = relative(on.move(step.to, d)); break;
        case TweenStepKind::MoveX: t = relative(on.moveX(step.to.x, d)); break;
        case TweenStepKind::MoveY: t = relative(on.moveY(step.to.y, d)); break;
        case TweenStepKind::MoveZ: t = relative(on.moveZ(step.to.z, d)); break;
        case TweenStepKind::LocalMove: t = relative(on.localMove(step.to, d)); break;
        case TweenStepKind::LocalMoveX: t = relative(on.localMoveX(step.to.x, d)); break;
        case TweenStepKind::LocalMoveY: t = relative(on.localMoveY(step.to.y, d)); break;
        case TweenStepKind::LocalMoveZ: t = relative(on.localMoveZ(step.to.z, d)); break;
        case TweenStepKind::Rotate: t = relative(on.rotate(step.to, d)); break;
        case TweenStepKind::LocalRotate: t = relative(on.localRotate(step.to, d)); break;
        case TweenStepKind::Scale: t = relative(on.scale(step.to, d)); break;
        case TweenStepKind::ShakeScale:
        case TweenStepKind::ShakePosition: {
            ShakeOptions o{step.strength, step.vibrato, step.randomness, step.fadeOut};
            t = step.kind == TweenStepKind::ShakeScale ? &on.shakeScale(d, o) : &on.shakePosition(d, o);
            break;
        }
        case TweenStepKind::Fade: t = relative(on.fade(step.alpha, d)); break;
        case TweenStepKind::Color: t = relative(on.color(step.color, d)); break;
        case TweenStepKind::UiSize: t = relative(on.size(step.to.xy(), d)); break;
        case TweenStepKind::UiPosition: t = relative(on.anchorPos(step.to.xy(), d)); break;
        // A pause is a real tween whose setter does nothing. It takes up its duration in the
        // sequence and reports through onStep like the other kinds.
        case TweenStepKind::Interval: t = &tweens.fromTo<float>([](float) {}, 0.f, 1.f, d); break;
    }
    if (!t) {
        Log::line(where + " has an unknown kind " + std::to_string(static_cast<int>(step.kind)) +
                  ": skipped");
        return nullptr;
    }
    if (!t->isActive()) return nullptr;  // no colour, rectangle or text there: logged already
    t->setEase(step.ease).setDelay(step.delay).setLoops(step.loops, step.loopType);
    TweenTarget self = TweenTarget::component(*this);
    t->onComplete([this, self, index] {
        // The lambda holds a bare `this`, so the component is tested before any member is touched.
        if (!self.alive()) return;
        // Both counters change before the event fires, so a listener sees this step included.
        // After two full passes over three steps, completedSteps_ is 6 and lastStep_ is 2.
        ++completedSteps_;
        lastStep_ = index;
        onStep.invoke();
    });
    return t;
}

Sequence* TweenAnimation::build() {
    TweenManager& tweens = TweenManager::of(runtime());
    Sequence& seq = tweens.sequence();
    TweenTarget self = TweenTarget::component(*this);
    // Without auto-kill the finished sequence stays in the manager, so rewind() and restart()
    // still find it and play() does not build a second one.
    seq.setTarget(self).setLoops(loops, loopType).setUnscaled(unscaled).setAutoKill(false);
    bool placed = false;
    for (size_t i = 0; i < steps.size(); ++i) {
        const TweenStep& step = steps[i];
        // The index is the position in `steps`, counting skipped entries, so lastStep() always
        // refers to the configured list.
        Tween* t = makeStep(step, static_cast<int>(i));
        if (!t) continue;
        // Joining needs a step already in the sequence. If step 0 is skipped and step 1 has
        // `join`, step 1 is appended and opens the sequence.
        if (step.join && placed) seq.join(*t);
        else seq.append(*t);
        placed = true;
    }
    // The sequence's callbacks run only while this component lives (its target).
    seq.onComplete([this] { onComplete.invoke(); });
    seq.onUpdate([this] {
        if (onUpdate.listenerCount() > 0) onUpdate.invoke();
    });
    seq.onRewind([this] {
        // Reset before the event, so listeners read zero steps and -1.
        completedSteps_ = 0;
        lastStep_ = -1;
        onRewind.invoke();
    });
    completedSteps_ = 0;
    lastStep_ = -1;
    built_ = true;
    handle_ = seq.handle();
    return &seq;
}

void TweenAnimation::play() {
    Sequence* s = sequence();
    if (!s) s = build();
    s->play();
}

void TweenAnimation::pause() {
    if (Sequence* s = sequence()) s->pause();
}

void TweenAnimation::rewind() {
    if (Sequence* s = sequence()) s->rewind();
}

void TweenAnimation::restart() {
    if (Sequence* s = sequence()) s->restart();
    else play();
}

void TweenAnimation::complete() {
    Sequence* s = sequence();
    if (!s) s = build();
    s->complete();
}

// built_ stays true, so a kill before onStart() also cancels autoPlay. The counters keep their
// values until the next build() resets them.
void TweenAnimation::kill() {
    if (Sequence* s = sequence()) s->kill();
    handle_ = {};
}

bool TweenAnimation::isPlaying() const {
    Sequence* s = sequence();
    return s && s->isPlaying();
}

bool TweenAnimation::isComplete() const {
    Sequence* s = sequence();
    return s && s->isComplete();
}

// Tests built_ rather than the handle, so an animation already played and then paused or killed by
// other code is not started again here.
void TweenAnimation::onStart() {
    if (autoPlay && !built_) play();
}

void TweenAnimation::onDestroy() {
    // find() avoids installing a manager during teardown, and an empty handle makes kill() return
    // false without effect.
    if (TweenManager* tweens = TweenManager::find(runtime())) tweens->kill(handle_);
    handle_ = {};
}

}  // namespace engine
