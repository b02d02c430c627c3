/*
 * Runs a tween of one value: begin() settles start, end and change once, and apply() turns eased
 * progress into a setter call. The mode says how begin() reads the end value, and it becomes
 * FromTo once the values are fixed. from() and setRelative() change the mode, so they are refused
 * after the start.
 */
#include "engine/tween/ValueTween.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// fmod leaves d between -360 and 360 with the sign of the difference, so one correction is enough.
// From 350 to 10 gives -340, then +20; from 10 to 350 gives 340, then -20. Exactly 180 or -180
// stays as it is.
float shortestTurn(float from, float to) {
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    return d;
}

namespace {

// The end may leave the 0 to 360 range on purpose: from 350 to 10 it becomes 370, so plain
// interpolation turns the short way.
template <typename T>
T shortestAngles(T from, T to) {
    if constexpr (std::is_same_v<T, float>) {
        return from + shortestTurn(from, to);
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return {from.x + shortestTurn(from.x, to.x), from.y + shortestTurn(from.y, to.y)};
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return {from.x + shortestTurn(from.x, to.x), from.y + shortestTurn(from.y, to.y),
                from.z + shortestTurn(from.z, to.z)};
    } else {
        return to;  // colours have no angles
    }
}

}  // namespace

template <TweenableValue T>
ValueTween<T>::ValueTween(Getter getter, Setter setter, T startValue, T endValue,
                          float duration, Mode mode)
    : Tween(duration),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      start_(startValue),
      end_(endValue),
      mode_(mode) {}

template <TweenableValue T>
ValueTween<T>& ValueTween<T>::from(T start) {
    if (hasStarted()) {
        Log::line("from() on a tween that has started: ignored");
        return *this;
    }
    if (!getter_ || !setter_) {
        Log::line("from() needs a getter and a setter: ignored");
        return *this;
    }
    // Read before the setter runs below, or the getter would return the new start as the end.
    end_ = getter_();
    start_ = start;
    mode_ = Mode::FromTo;
    setter_(start_);
    return *this;
}

template <TweenableValue T>
ValueTween<T>& ValueTween<T>::setRelative(bool relative) {
    if (hasStarted()) {
        Log::line("setRelative() on a tween that has started: ignored");
        return *this;
    }
    if (mode_ == Mode::FromTo) {
        Log::line("a from-to tween cannot be relative: ignored");
        return *this;
    }
    // Switching back from By gives To, even for a tween that began as Rotate. A Rotate tween that
    // was never relative keeps its mode when passed false.
    if (relative) mode_ = Mode::By;
    else if (mode_ == Mode::By) mode_ = Mode::To;
    return *this;
}

template <TweenableValue T>
bool ValueTween<T>::begin() {
    using V = TweenValue<T>;
    if (!setter_) {
        Log::line("tween without a setter: stopped");
        return false;
    }
    if (mode_ != Mode::FromTo) {
        if (!getter_) {
            Log::line("tween without a getter cannot read its start value: stopped");
            return false;
        }
        T current = getter_();
        // Until this point end_ holds the amount to move by, not a position.
        if (mode_ == Mode::By) end_ = V::add(current, end_);
        if (mode_ == Mode::Rotate) end_ = shortestAngles(current, end_);
        start_ = current;
        mode_ = Mode::FromTo;  // read once: a rewind or restart keeps these values
    }
    // Checked after the end is resolved, so a bad value from the getter is caught too.
    if (!V::finite(start_) || !V::finite(end_)) {
        Log::line("tween start or end value is not finite: stopped");
        return false;
    }
    change_ = V::sub(end_, start_);
    return true;
}

template <TweenableValue T>
void ValueTween<T>::apply(float progress, int pass) {
    using V = TweenValue<T>;
    int cycle = incrementalCycle(pass);
    float e = easeValue(ease(), progress, flashes());
    // Each incremental cycle starts where the last ended, computed from start_ so that rounding
    // does not build up. With start 2, end 5 and cycle 2, from is 2 + 3 * 2 = 8; halfway writes
    // 9.5 and the end writes 2 + 3 * 3 = 11.
    T from = cycle == 0 ? start_ : V::add(start_, V::scale(change_, static_cast<float>(cycle)));
    if (e == 1.f) {
        setter_(cycle == 0 ? end_ : V::add(start_, V::scale(change_, static_cast<float>(cycle + 1))));
    } else if (e == 0.f) {
        setter_(from);
    } else {
        setter_(V::add(from, V::scale(change_, e)));
    }
}

// The header declares these extern, and the member bodies exist only here, so each supported type
// must be listed.
template class ValueTween<float>;
template class ValueTween<Vec2>;
template class ValueTween<Vec3>;
template class ValueTween<Color>;

}  // namespace engine
