/*
 * Runs one tween's clock and turns it into writes and callbacks. Time comes in through advance()
 * or seek(), which set elapsed_ and hand over to render(); that starts the tween if needed, works
 * out pass and progress, then calls write() and fire(). Callbacks may kill, complete or rewind the
 * very tween that is running them. Each of those changes epoch_, so the interrupted code,
 * comparing it with the value it saved, returns without overwriting the new state.
 */
#include "engine/tween/Tween.h"

#include <climits>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr double kEndTolerance = 1e-9;  // in passes
}  // namespace

Tween::Tween(float duration) {
    if (!std::isfinite(duration) || duration < 0.f) {
        Log::line("tween duration " + std::to_string(duration) + " is not usable, using 0");
        duration = 0.f;
    }
    duration_ = duration;
}

Tween::~Tween() = default;

Tween& Tween::setEase(Ease ease) {
    int i = static_cast<int>(ease);
    ease_ = (i < 0 || i >= kEaseCount) ? easeFromIndex(i) : ease;
    return *this;
}

Tween& Tween::setFlashes(int flashes) {
    flashes_ = flashes < 1 ? 1 : flashes;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.f) {
        Log::line("tween delay " + std::to_string(seconds) + " is not usable, using 0");
        seconds = 0.f;
    }
    delay_ = seconds;
    return *this;
}

Tween& Tween::setLoops(int count, LoopType type) {
    if (count < -1) {
        Log::line("tween loop count " + std::to_string(count) + " is below -1, looping endlessly");
        count = -1;
    }
    loops_ = count == 0 ? 1 : count;
    int t = static_cast<int>(type);
    loopType_ = (t < 0 || t > 2) ? loopTypeFromIndex(t) : type;
    return *this;
}

Tween& Tween::setUnscaled(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}

Tween& Tween::setTarget(TweenTarget target) {
    target_ = std::move(target);
    return *this;
}

Tween& Tween::setAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}

Tween& Tween::onStart(std::function<void()> fn) {
    onStart_ = std::move(fn);
    return *this;
}
Tween& Tween::onUpdate(std::function<void()> fn) {
    onUpdate_ = std::move(fn);
    return *this;
}
Tween& Tween::onStepComplete(std::function<void()> fn) {
    onStepComplete_ = std::move(fn);
    return *this;
}
Tween& Tween::onComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
}
Tween& Tween::onRewind(std::function<void()> fn) {
    onRewind_ = std::move(fn);
    return *this;
}

bool Tween::isActive() const {
    if (state_ == State::Killed) return false;
    return !(state_ == State::Completed && autoKill_);
}

bool Tween::isPlaying() const { return isActive() && !paused_ && state_ != State::Completed; }

double Tween::totalDuration() const {
    if (loops_ < 0) return -1.0;
    return static_cast<double>(delay_) + static_cast<double>(duration_) * loops_;
}

// The new epoch makes a write() or fire() still on the call stack report false, so its caller
// stops.
void Tween::die() {
    state_ = State::Killed;
    ++epoch_;
}

void Tween::kill() {
    if (state_ != State::Killed) die();
}

void Tween::pause() { paused_ = true; }

void Tween::play() { paused_ = false; }

// The epoch is the one the caller saved earlier, so callbacks still due from an interrupted
// render() are dropped. An unset callback counts as success.
bool Tween::fire(const std::function<void()>& fn, uint64_t epoch) {
    if (epoch != epoch_ || state_ == State::Killed) return false;
    if (!fn) return true;
    if (!target_.alive()) {
        die();
        return false;
    }
    // A copy, so a callback may replace itself (set a new onComplete and restart).
    std::function<void()> call = fn;
    call();
    return epoch == epoch_ && state_ != State::Killed;
}

bool Tween::startNow() {
    if (!target_.alive()) {
        die();
        return false;
    }
    // Set before begin() and onStart run, so a complete() called from inside them does not start
    // the tween a second time.
    started_ = true;
    if (!begin()) {
        die();
        return false;
    }
    state_ = State::Running;
    return fire(onStart_, epoch_);
}

bool Tween::write(int pass, float rawProgress, bool callbacks) {
    if (!target_.alive()) {
        die();
        return false;
    }
    // On a yoyo's odd passes the time fraction is mirrored: raw 0.25 becomes 0.75.
    float progress = (loopType_ == LoopType::Yoyo && pass % 2 == 1) ? 1.f - rawProgress
                                                                    : rawProgress;
    const uint64_t epoch = epoch_;
    // Saved and put back rather than cleared, because apply() can lead to another write on this
    // same tween, for instance through a setter that rewinds it.
    const bool wasQuiet = quiet_;
    quiet_ = !callbacks;
    apply(progress, pass);
    quiet_ = wasQuiet;
    if (epoch != epoch_ || state_ == State::Killed) return false;
    if (!callbacks || !onUpdate_) return true;
    if (!target_.alive()) {
        die();
        return false;
    }
    onUpdate_();  // not copied: called every frame; it must not replace itself
    return epoch == epoch_ && state_ != State::Killed;
}

void Tween::render(bool callbacks) {
    if (state_ == State::Killed || state_ == State::Completed) return;
    if (elapsed_ < delay_) {
        completedLoops_ = 0;
        // Sought back into the delay (a sequence going back): the start values show again.
        if (started_ && !callbacks) write(0, 0.f, false);
        return;
    }
    const uint64_t epoch = epoch_;
    if (!started_) {
        // Both checks are needed: startNow() gives fire() the epoch as it stands after begin(), so
        // a change made within begin() shows only in this comparison.
        if (!startNow() || epoch != epoch_) return;
    }
    state_ = State::Running;

    double local = elapsed_ - delay_;
    bool finished = false;
    int passes = 0;
    float raw = 0.f;
    if (duration_ <= 0.f) {
        // Zero-length tweens finish on their first tick, an endless one after one pass.
        finished = true;
        passes = loops_ < 0 ? 1 : loops_;
    } else {
        // With delay 0.5, duration 2 and elapsed 5.5, p is 2.5: two passes have ended and pass 2
        // is halfway, unless the loop count is already used up.
        double p = local / duration_;
        // The tolerance absorbs the rounding of delay + passes - delay, so a clock set to
        // exactly the total duration (a sequence reaching a child's end) finishes it.
        if (loops_ >= 0 && p >= loops_ - kEndTolerance) {
            finished = true;
            passes = loops_;
        } else {
            double whole = std::floor(p);
            // Capped before the cast, because converting a double too large for int is undefined
            // and an endless tween has no upper limit on its passes.
            passes = whole > INT_MAX - 2 ? INT_MAX - 2 : static_cast<int>(whole);
            raw = static_cast<float>(p - whole);
        }
    }

    // `passes` counts ended passes while write() takes a 0-based index, so a finished tween of 3
    // loops writes the end of pass 2, not the start of pass 3.
    if (!write(finished ? passes - 1 : passes, finished ? 1.f : raw, callbacks)) return;
    if (callbacks) {
        // A long tick that ends three passes runs onStepComplete three times. The count rises
        // first, so the callback sees its own pass included.
        while (completedLoops_ < passes) {
            ++completedLoops_;
            if (!fire(onStepComplete_, epoch)) return;
        }
    }
    completedLoops_ = passes;
    if (finished) {
        // Set before onComplete runs, so a restart() made in that callback is not overwritten
        // here.
        state_ = State::Completed;
        if (callbacks) fire(onComplete_, epoch);
    }
}

void Tween::advance(float dt) {
    // A nested tween gets its time through seek(); ticking it here as well would move its clock
    // twice.
    if (paused_ || nested_ || state_ == State::Completed || state_ == State::Killed) return;
    // No time, no write: a scaled tween at time scale 0 leaves its target alone.
    if (!(dt > 0.f)) return;
    elapsed_ += dt;
    render(true);
}

void Tween::seek(double seconds, bool callbacks) {
    if (state_ == State::Killed) return;
    // Written as a negation so that NaN becomes 0 too.
    if (!(seconds >= 0.0)) seconds = 0.0;
    if (seconds < elapsed_) {
        ++epoch_;
        elapsed_ = seconds;
        // render() returns at once for a completed tween, so going back has to reopen it first.
        if (state_ == State::Completed) state_ = started_ ? State::Running : State::Waiting;
        render(false);
    } else {
        elapsed_ = seconds;
        render(callbacks);
    }
}

void Tween::complete() {
    if (state_ == State::Killed || state_ == State::Completed) return;
    // Cancels a render() that may be under way when a callback calls this.
    ++epoch_;
    const uint64_t epoch = epoch_;
    if (!started_) {
        if (!startNow() || epoch != epoch_) return;
    }
    int pass = 0;
    float raw = 1.f;
    if (loops_ >= 0) {
        pass = loops_ - 1;
    } else if (duration_ > 0.f) {
        // Endless yoyo with duration 1, no delay and elapsed 3.4: pass 3 is a back pass, and raw 0
        // is mirrored to progress 1.
        double local = elapsed_ - delay_;
        pass = local > 0.0 ? static_cast<int>(std::floor(local / duration_)) : 0;
        if (loopType_ == LoopType::Yoyo && pass % 2 == 1) raw = 0.f;  // the forward end
    }
    // Set around the write alone; onComplete already runs with it cleared.
    completing_ = true;
    bool wrote = write(pass, raw, true);
    completing_ = false;
    if (!wrote || epoch != epoch_) return;
    completedLoops_ = loops_ >= 0 ? loops_ : pass + 1;
    // Moves the clock to the end, so that a later seek() to an earlier time is recognised as going
    // back.
    if (loops_ >= 0) elapsed_ = totalDuration();
    state_ = State::Completed;
    fire(onComplete_, epoch);
}

void Tween::rewind() {
    if (state_ == State::Killed) return;
    ++epoch_;
    paused_ = true;
    elapsed_ = 0.0;
    completedLoops_ = 0;
    state_ = State::Waiting;
    const uint64_t epoch = epoch_;
    // started_ stays set through a rewind, since it tells that the start values have been read and
    // can be written again.
    if (started_ && !write(0, 0.f, false)) return;
    fire(onRewind_, epoch);
}

void Tween::restart() {
    if (state_ == State::Killed) return;
    rewind();
    // rewind() can end in a kill, through a dead target or the onRewind callback. That callback
    // still sees the tween paused.
    if (state_ != State::Killed) paused_ = false;
}

}  // namespace engine
