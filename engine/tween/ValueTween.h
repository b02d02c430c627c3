#pragma once
#include <functional>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace engine {

// A tween of one value (float, Vec2, Vec3 or Color) read through a getter and written
// through a setter. Made by TweenManager::to / by / from / fromTo / rotateTo.
//
// Start values: To, By and Rotate read the getter when the delay is over, so a delayed
// tween moves from wherever the value is then. FromTo never reads it; from() reads the
// end value from the getter at once and writes the start value at once.
// At the end of a pass the end value is written exactly (no a + (b - a) * 1 rounding).
template <TweenableValue T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    enum class Mode {
        To,      // from the current value to end
        By,      // from the current value by `end` (relative)
        FromTo,  // from a given start to end; the getter is not needed
        Rotate,  // Euler angles in degrees: to end by the shortest way round, per axis
    };

    ValueTween(Getter getter, Setter setter, T startValue, T endValue, float duration, Mode mode);

    // Before the start only (later calls are logged and ignored):
    // The value runs from `start` to the value the getter gives now; `start` is written at
    // once, so it shows while the delay runs.
    ValueTween& from(T start);
    // A To or Rotate tween's end value becomes a change added to the value at the start
    // (a relative rotation turns the full amount, not the shortest way); false makes it
    // an absolute To tween again.
    ValueTween& setRelative(bool relative = true);

    T startValue() const { return start_; }
    T endValue() const { return end_; }
    T change() const { return change_; }

protected:
    bool begin() override;
    void apply(float progress, int pass) override;

private:
    Getter getter_;
    Setter setter_;
    T start_{};
    T end_{};
    T change_{};
    Mode mode_;
};

// The shortest signed turn from `from` to `to`, in degrees, within [-180, 180].
float shortestTurn(float from, float to);

extern template class ValueTween<float>;
extern template class ValueTween<Vec2>;
extern template class ValueTween<Vec3>;
extern template class ValueTween<Color>;

}  // namespace engine
