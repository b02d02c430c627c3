/*
 * Stores tweens in reusable slots and advances them once per frame in creation order. adopt() puts
 * a tween in a slot and lists the slot in order_; tick() walks that list, and dropFinished() then
 * frees inactive tweens and recycles their slots through free_. A slot's generation changes
 * whenever its tween leaves, which is how get() recognises an outdated handle. Killing a tween
 * only makes it inactive; its memory is released at the end of a tick.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Sequence.h"

namespace engine {

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::of(Runtime& runtime) {
    if (TweenManager* m = runtime.system<TweenManager>()) return *m;
    return runtime.addSystem<TweenManager>({FramePhase::Tweens});
}

TweenManager* TweenManager::find(const Runtime& runtime) { return runtime.system<TweenManager>(); }

ValueTween<Vec3>& TweenManager::rotateTo(ValueTween<Vec3>::Getter getter,
                                         ValueTween<Vec3>::Setter setter, Vec3 euler,
                                         float duration) {
    return add(std::make_unique<ValueTween<Vec3>>(std::move(getter), std::move(setter), Vec3{},
                                                  euler, duration, ValueTween<Vec3>::Mode::Rotate));
}

ShakeTween& TweenManager::shake(ShakeTween::Getter getter, ShakeTween::Setter setter,
                                float duration, ShakeOptions options) {
    return add(std::make_unique<ShakeTween>(std::move(getter), std::move(setter), duration, options));
}

TextTween& TweenManager::text(TextTween::Setter setter, TextTween::Getter startText,
                              std::string endText, float duration, TextOptions options) {
    return add(std::make_unique<TextTween>(std::move(setter), std::move(startText),
                                           std::move(endText), duration, std::move(options)));
}

TextTween& TweenManager::count(TextTween::Setter setter, long long from, long long to,
                               float duration, TextOptions options) {
    return add(std::make_unique<TextTween>(std::move(setter), from, to, duration, std::move(options)));
}

Sequence& TweenManager::sequence() { return add(std::make_unique<Sequence>(*this)); }

// Outdates the handles given out so far for this slot: after a bump from 1 to 2, a handle {4, 1}
// to slot 4 no longer matches.
void TweenManager::bump(Slot& slot) {
    if (++slot.generation == 0) slot.generation = 1;  // 0 would read as an empty handle
}

void TweenManager::adopt(std::unique_ptr<Tween> tween) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        // Growth may move the Slot objects, but each tween lives in its own allocation, so
        // references returned by add() stay valid.
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    // The generation is used as it stands, since it was already bumped when the previous tween
    // left the slot.
    tween->handle_ = {index, slot.generation};
    slot.tween = std::move(tween);
    order_.push_back(index);
}

std::unique_ptr<Tween> TweenManager::detach(Tween& tween) {
    TweenHandle h = tween.handle_;
    if (h.isNull() || h.index >= slots_.size()) return nullptr;
    Slot& slot = slots_[h.index];
    // The pointer comparison also rejects a tween that belongs to another manager but happens to
    // have the same index and generation.
    if (slot.generation != h.generation || slot.tween.get() != &tween) return nullptr;
    // The slot stays listed (and unused) until the next drop, so a tick in progress
    // never meets a reused slot twice.
    std::unique_ptr<Tween> owned = std::move(slot.tween);
    bump(slot);
    // With its handle cleared, a second detach() of the same tween returns null.
    owned->handle_ = {};
    return owned;
}

Tween* TweenManager::get(TweenHandle handle) const {
    if (handle.isNull() || handle.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[handle.index];
    if (slot.generation != handle.generation || !slot.tween) return nullptr;
    return slot.tween->isActive() ? slot.tween.get() : nullptr;
}

bool TweenManager::kill(TweenHandle handle, bool complete) {
    Tween* t = get(handle);
    if (!t) return false;
    // Completing comes first, while the tween is still active; the kill() after it also ends a
    // tween that is kept after completion.
    if (complete) t->complete();
    t->kill();
    return true;
}

int TweenManager::killAllOf(uint64_t targetKey, bool complete) {
    // Key 0 matches nothing; otherwise one call would stop every tween whose own key is 0.
    if (targetKey == 0) return 0;
    int killed = 0;
    // By index: a completion callback may add tweens (and grow slots_).
    for (size_t i = 0; i < slots_.size(); ++i) {
        Tween* t = slots_[i].tween.get();
        if (!t || !t->isActive() || t->targetKey() != targetKey) continue;
        if (complete) t->complete();
        t->kill();
        ++killed;
    }
    return killed;
}

int TweenManager::killAll(bool complete) {
    int killed = 0;
    // The size is read again on each pass, so a tween that a completion callback puts in a new
    // slot at the end is killed as well. One placed in a recycled slot below i has been passed and
    // survives.
    for (size_t i = 0; i < slots_.size(); ++i) {
        Tween* t = slots_[i].tween.get();
        if (!t || !t->isActive()) continue;
        if (complete) t->complete();
        t->kill();
        ++killed;
    }
    return killed;
}

int TweenManager::countOf(uint64_t targetKey) const {
    int n = 0;
    for (const Slot& s : slots_)
        if (s.tween && s.tween->isActive() && targetKey != 0 && s.tween->targetKey() == targetKey) ++n;
    return n;
}

int TweenManager::activeCount() const {
    int n = 0;
    // Tweens handed to a sequence have left their slots, so a sequence counts as one however many
    // steps it holds.
    for (const Slot& s : slots_)
        if (s.tween && s.tween->isActive()) ++n;
    return n;
}

void TweenManager::tick(float scaledSeconds, float unscaledSeconds) {
    // A nested tick would reach dropFinished() and could destroy the tween whose callback is still
    // running.
    if (ticking_) {
        Log::line("tween tick called from inside a tween tick: ignored");
        return;
    }
    ticking_ = true;
    // With five tweens listed, one added by a callback becomes the sixth entry, while the loop
    // still ends at five.
    const size_t count = order_.size();  // tweens made during this tick wait for the next
    for (size_t i = 0; i < count; ++i) {
        // A raw pointer for this call only: the tween is not dropped before the tick ends.
        Tween* t = slots_[order_[i]].tween.get();
        // The slot is empty if an earlier callback in this tick moved the tween into a sequence.
        if (!t || !t->isActive()) continue;
        if (t->isPaused() || t->isComplete()) {
            // Not advancing, so no write checks the target: check it here, or a paused
            // tween of a destroyed object would stay forever.
            if (!t->targetAlive()) t->kill();
            continue;
        }
        t->advance(t->unscaled() ? unscaledSeconds : scaledSeconds);
    }
    dropFinished();
    ticking_ = false;
}

void TweenManager::dropFinished() {
    size_t kept = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        uint32_t index = order_[i];
        Slot& slot = slots_[index];
        if (slot.tween && slot.tween->isActive()) {
            // Compacts in place and keeps the order: [4, 7, 2] with slot 7 finished becomes [4,
            // 2], and 7 goes to free_.
            order_[kept++] = index;
            continue;
        }
        // A detached tween leaves its slot empty and already bumped by detach(), so that slot is
        // only recycled here.
        if (slot.tween) {
            slot.tween.reset();
            bump(slot);
        }
        free_.push_back(index);
    }
    order_.resize(kept);
}

void TweenManager::onPhase(FramePhase phase, Runtime& runtime) {
    if (phase != FramePhase::Tweens) return;
    tick(runtime.time().deltaTime, runtime.time().unscaledDeltaTime);
}

void TweenManager::onSceneUnloaded(Runtime&) {
    // The old scene's objects are gone: their tweens stop now rather than on the next tick.
    for (Slot& s : slots_)
        if (s.tween && s.tween->isActive() && !s.tween->targetAlive()) s.tween->kill();
}

}  // namespace engine
