#pragma once
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TextTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class Runtime;
class Sequence;

// Owns the running tweens of one runtime and advances them in the frame's tween phase
// (after the timed routines, before the late work), each on its own clock: scaled frame
// time, or unscaled time for tweens marked so (they play at time scale 0).
//
// Tweens made during a tick (in a callback) get their first tick on the next one, as an
// object created during a frame gets its first update on the next frame. Finished and
// killed tweens are dropped at the end of a tick; their handles read empty as soon as
// they finish. A tween kept with setAutoKill(false) stays until it is killed.
//
// The makers return the new tween for chaining settings; keep its handle(), not the
// reference, beyond the current frame.
class TweenManager final : public FrameSystem {
public:
    TweenManager() = default;
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The runtime's manager, installed for FramePhase::Tweens on first use.
    static TweenManager& of(Runtime& runtime);
    // The runtime's manager if one is installed, else null (for teardown paths).
    static TweenManager* find(const Runtime& runtime);

    // --- makers -------------------------------------------------------------------------
    // From the value the getter gives when the delay is over, to `end`.
    template <TweenableValue T>
    ValueTween<T>& to(typename ValueTween<T>::Getter getter, typename ValueTween<T>::Setter setter,
                      T end, float duration) {
        return add(std::make_unique<ValueTween<T>>(std::move(getter), std::move(setter), T{}, end,
                                                   duration, ValueTween<T>::Mode::To));
    }
    // From the value when the delay is over, by `change`.
    template <TweenableValue T>
    ValueTween<T>& by(typename ValueTween<T>::Getter getter, typename ValueTween<T>::Setter setter,
                      T change, float duration) {
        return add(std::make_unique<ValueTween<T>>(std::move(getter), std::move(setter), T{}, change,
                                                   duration, ValueTween<T>::Mode::By));
    }
    // From `start` to `end`; the current value is never read.
    template <TweenableValue T>
    ValueTween<T>& fromTo(typename ValueTween<T>::Setter setter, T start, T end, float duration) {
        return add(std::make_unique<ValueTween<T>>(nullptr, std::move(setter), start, end, duration,
                                                   ValueTween<T>::Mode::FromTo));
    }
    // From `start` to the value the getter gives now; `start` is written at once, so the
    // value shows it while the delay runs.
    template <TweenableValue T>
    ValueTween<T>& from(typename ValueTween<T>::Getter getter, typename ValueTween<T>::Setter setter,
                        T start, float duration) {
        auto tween = std::make_unique<ValueTween<T>>(std::move(getter), std::move(setter), start,
                                                     T{}, duration, ValueTween<T>::Mode::To);
        tween->from(start);
        return add(std::move(tween));
    }
    // Euler angles in degrees, per axis by the shortest way (never more than half a turn).
    ValueTween<Vec3>& rotateTo(ValueTween<Vec3>::Getter getter, ValueTween<Vec3>::Setter setter,
                               Vec3 euler, float duration);
    ShakeTween& shake(ShakeTween::Getter getter, ShakeTween::Setter setter, float duration,
                      ShakeOptions options = {});
    // Reveals `endText` over the text the getter gives when the delay is over.
    TextTween& text(TextTween::Setter setter, TextTween::Getter startText, std::string endText,
                    float duration, TextOptions options = {});
    TextTween& count(TextTween::Setter setter, long long from, long long to, float duration,
                     TextOptions options = {});
    Sequence& sequence();

    // Takes any tween made elsewhere (a custom subclass).
    template <std::derived_from<Tween> T>
    T& add(std::unique_ptr<T> tween) {
        T& ref = *tween;
        adopt(std::unique_ptr<Tween>(std::move(tween)));
        return ref;
    }

    // --- control ------------------------------------------------------------------------
    // Null once the tween has finished (unless kept), been killed or joined a sequence.
    Tween* get(TweenHandle handle) const;
    // Stops it where it stands, or with `complete` jumps it to its end first (its
    // onComplete runs). False when the handle is empty.
    bool kill(TweenHandle handle, bool complete = false);
    // Every tween with this target key (see TweenTarget::keyOf); returns how many.
    int killAllOf(uint64_t targetKey, bool complete = false);
    int killAll(bool complete = false);
    // Active tweens with this key (waiting, running, paused or kept).
    int countOf(uint64_t targetKey) const;
    int activeCount() const;

    // --- clock --------------------------------------------------------------------------
    // One tick: scaled tweens advance by scaledSeconds, unscaled ones by unscaledSeconds.
    void tick(float scaledSeconds, float unscaledSeconds);
    void onPhase(FramePhase phase, Runtime& runtime) override;
    void onSceneUnloaded(Runtime& runtime) override;

private:
    friend class Sequence;

    struct Slot {
        std::unique_ptr<Tween> tween;
        uint32_t generation = 1;
    };

    void adopt(std::unique_ptr<Tween> tween);
    // Hands a tween over to a sequence; its handle reads empty from now on.
    std::unique_ptr<Tween> detach(Tween& tween);
    void dropFinished();
    static void bump(Slot& slot);

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> order_;  // slots in creation order: the tick order
    bool ticking_ = false;
};

}  // namespace engine
