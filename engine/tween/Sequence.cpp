#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
// Sequence times closer than this are the same moment: sums of float durations do not
// land on exactly the same double.
constexpr double kSameMoment = 1e-9;
}  // namespace

Sequence::Sequence(TweenManager& manager) : Tween(0.f), manager_(&manager) {
    setEase(Ease::Linear);
}

Sequence::~Sequence() = default;

bool Sequence::accepting(const char* what) const {
    if (hasStarted() || elapsed() > 0.0 || !isActive()) {
        Log::line(std::string("sequence has already run: ") + what + " refused");
        return false;
    }
    return true;
}

void Sequence::insertSorted(Item item) {
    auto at = std::upper_bound(items_.begin(), items_.end(), item.at,
                               [](double t, const Item& i) { return t < i.at; });
    items_.insert(at, std::move(item));
}

void Sequence::grow(double end) {
    end_ = std::max(end_, end);
    setDurationInternal(static_cast<float>(end_));
}

void Sequence::place(double at, Tween& tween) {
    if (!accepting("a tween")) return;
    if (&tween == this) {
        Log::line("a sequence cannot contain itself: refused");
        return;
    }
    if (tween.nested_ || tween.hasStarted() || tween.elapsed() > 0.0 || !tween.isActive()) {
        Log::line("only a fresh tween can join a sequence: refused");
        return;
    }
    std::unique_ptr<Tween> owned = manager_->detach(tween);
    if (!owned) {
        Log::line("tween not made by this sequence's manager: refused");
        return;
    }
    if (owned->loops() < 0) {
        Log::line("an endless tween in a sequence plays once");
        owned->setLoops(1, owned->loopType());
    }
    owned->nested_ = true;
    Item item;
    item.at = at;
    item.span = owned->totalDuration();
    item.tween = std::move(owned);
    lastJoinAt_ = at;
    grow(at + item.span);
    insertSorted(std::move(item));
}

void Sequence::placeCallback(double at, std::function<void()> fn) {
    if (!accepting("a callback")) return;
    Item item;
    item.at = at;
    item.callback = std::move(fn);
    grow(at);
    insertSorted(std::move(item));
}

Sequence& Sequence::append(Tween& tween) {
    place(end_, tween);
    return *this;
}

Sequence& Sequence::join(Tween& tween) {
    place(lastJoinAt_, tween);
    return *this;
}

Sequence& Sequence::insert(float seconds, Tween& tween) {
    if (!std::isfinite(seconds) || seconds < 0.f) {
        Log::line("sequence insert time " + std::to_string(seconds) + " is not usable, using 0");
        seconds = 0.f;
    }
    place(seconds, tween);
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (!accepting("an interval")) return *this;
    if (!std::isfinite(seconds) || seconds < 0.f) {
        Log::line("sequence interval " + std::to_string(seconds) + " is not usable, using 0");
        return *this;
    }
    grow(end_ + seconds);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
    placeCallback(end_, std::move(fn));
    return *this;
}

Sequence& Sequence::insertCallback(float seconds, std::function<void()> fn) {
    if (!std::isfinite(seconds) || seconds < 0.f) {
        Log::line("sequence callback time " + std::to_string(seconds) + " is not usable, using 0");
        seconds = 0.f;
    }
    placeCallback(seconds, std::move(fn));
    return *this;
}

bool Sequence::begin() {
    if (loopType() == LoopType::Incremental) {
        Log::line("incremental loops are not supported for sequences: playing them as restart");
        loopType_ = LoopType::Restart;
    }
    return true;
}

void Sequence::resetCallbacks() {
    for (Item& i : items_)
        if (!i.tween) i.fired = false;
}

void Sequence::hold(double moment) {
    lastTime_ = moment;
    if (ease() == Ease::Linear && end_ > 0.0) {
        elapsed_ = static_cast<double>(delay_) +
                   (static_cast<double>(lastPass_) + moment / end_) * static_cast<double>(duration_);
    }
    ++epoch_;  // the base clock stops here for this tick: no further writes or callbacks
}

bool Sequence::forwardTo(double time) {
    const uint64_t epoch = epoch_;
    for (;;) {
        // The next moment at which something ends or fires, up to `time`.
        double next = time;
        for (const Item& i : items_) {
            double moment = i.tween ? i.at + i.span : i.at;
            if (moment > lastTime_ + kSameMoment && moment < next) next = moment;
        }
        for (Item& i : items_) {
            if (i.tween) {
                if (next + kSameMoment < i.at) continue;
                double local = next - i.at;
                // Reaching a child's end moment ends it, whatever the rounding of at + span.
                if (local + kSameMoment >= i.span) local = std::max(local, i.span);
                i.tween->seek(std::max(local, 0.0), true);
            } else if (!i.fired && i.at <= next + kSameMoment) {
                i.fired = true;
                if (!fire(i.callback, epoch)) return false;
            } else {
                continue;
            }
            if (epoch != epoch_ || state_ == State::Killed) return false;
            if (paused_ && !completing_) {
                hold(next);
                return false;
            }
        }
        lastTime_ = next;
        if (next >= time) return true;
    }
}

void Sequence::quietTo(double time) {
    if (time < lastTime_) {
        // Children not reached at `time` go back to their start, latest first so the
        // earliest start is what shows; their callbacks may run again.
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            if (it->at <= time + kSameMoment) continue;
            if (!it->tween) it->fired = false;
            else if (it->tween->hasStarted()) it->tween->seek(0.0, false);
        }
    }
    // The children reached by `time`, in order, so a later one writes over an earlier one
    // as in forward play.
    for (Item& i : items_)
        if (i.tween && time + kSameMoment >= i.at) i.tween->seek(time - i.at, false);
    lastTime_ = time;
}

double Sequence::timeAt(float progress, int pass) const {
    double p = progress;
    if (progress > 0.f && progress < 1.f && duration_ > 0.f) {
        // Between the ends the clock is read again in double: a float progress times a
        // long span misses child start and end moments by a few ulps.
        p = (elapsed_ - static_cast<double>(delay_)) / static_cast<double>(duration_) - pass;
        p = std::clamp(p, 0.0, 1.0);
        if (loopType_ == LoopType::Yoyo && pass % 2 == 1) p = 1.0 - p;
    }
    if (ease() == Ease::Linear) return end_ * p;
    return end_ * static_cast<double>(easeValue(ease(), static_cast<float>(p), flashes()));
}

void Sequence::apply(float progress, int pass) {
    const double time = timeAt(progress, pass);
    const bool yoyo = loopType() == LoopType::Yoyo;
    auto backwards = [yoyo](int p) { return yoyo && p % 2 == 1; };

    if (quietWrite() || pass < lastPass_) {
        // A rewind or a parent sequence going back: positions only.
        lastPass_ = pass;
        quietTo(time);
        if (time <= 0.0) resetCallbacks();
        return;
    }
    const uint64_t epoch = epoch_;
    while (lastPass_ < pass) {
        // Finish the pass in its own direction, then turn or restart.
        if (backwards(lastPass_)) quietTo(0.0);
        else if (!forwardTo(end_)) return;
        if (epoch != epoch_) return;
        ++lastPass_;
        if (!yoyo) quietTo(0.0);
        if (!backwards(lastPass_)) resetCallbacks();
    }
    if (backwards(pass) || time < lastTime_ - kSameMoment) quietTo(time);
    else forwardTo(std::max(time, lastTime_));
}

}  // namespace engine
