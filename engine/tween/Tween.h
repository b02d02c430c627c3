#pragma once
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class Sequence;
class TweenManager;

// The clock and control of one tween: a start delay, then `loops` passes of `duration`
// seconds each (-1 = endless), chained by a loop type, eased by a curve. What a pass
// writes is the subclass's business (ValueTween, ShakeTween, TextTween, Sequence).
//
// Timing, per manager tick (scaled or unscaled seconds, see setUnscaled):
//   - While the delay runs the tween writes nothing but counts as playing.
//   - When the delay is over it starts: the target is checked, start values are read
//     (a "to" tween moves from wherever the value is at that moment), onStart runs.
//   - Every tick after that writes the value for the current moment, then runs
//     onStepComplete once per pass that ended during the tick, then onComplete after
//     the last pass. Time left over from the delay or a pass carries into the next.
//   - Before every write and every callback the target's liveness is checked; once the
//     target is gone the tween stops for good, writes nothing and calls nothing.
//
// Settings are chainable: tweens.to(...).setEase(Ease::OutExpo).setDelay(0.5f).
// A Tween& stays valid until the manager drops the tween: at the end of the tick in which
// it finished or was killed (the next tick, when that happened outside one). Keep a
// TweenHandle to refer to it across frames.
class Tween {
public:
    enum class State {
        Waiting,    // created, waiting out the start delay (counts as playing)
        Running,    // started; passes in progress
        Completed,  // ran its last pass (or complete() was called)
        Killed,     // stopped where it stood, or its target died
    };

    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- settings ---------------------------------------------------------------------
    Tween& setEase(Ease ease);
    // How often the flash curves blink (see Ease.h); at least 1.
    Tween& setFlashes(int flashes);
    // Seconds before the first pass; negative or non-finite values are logged and give 0.
    Tween& setDelay(float seconds);
    // count passes (-1 endless; 0 counts as 1; below -1 is logged and means endless).
    Tween& setLoops(int count, LoopType type = LoopType::Restart);
    // Unscaled tweens advance on real frame time, so they play at time scale 0.
    Tween& setUnscaled(bool unscaled = true);
    // What the tween writes to: its grouping key and its liveness check.
    Tween& setTarget(TweenTarget target);
    // With auto-kill off a finished tween stays in the manager (not playing) so it can be
    // rewound or restarted; kill it when done with it.
    Tween& setAutoKill(bool autoKill);

    // --- callbacks (each runs only while the target is alive) --------------------------
    Tween& onStart(std::function<void()> fn);         // once, when the delay is over
    Tween& onUpdate(std::function<void()> fn);        // after every write
    Tween& onStepComplete(std::function<void()> fn);  // after each pass, the last included
    Tween& onComplete(std::function<void()> fn);      // once, after the last pass or complete()
    Tween& onRewind(std::function<void()> fn);        // after rewind()

    // --- control ----------------------------------------------------------------------
    // Stops where it stands: nothing more is written, no callback runs.
    void kill();
    // Jumps to the end state and runs onComplete once; also during the start delay (the
    // tween starts first, so a "to" tween reads its start value at that moment). An endless
    // tween ends on the forward end of its current pass. Nothing happens to a tween that
    // is already complete or killed.
    void complete();
    void pause();
    void play();
    // Back to the very start (before the delay), writing the start values if it had
    // started, and paused; onRewind runs.
    void rewind();
    // Back to the very start and playing again; start values are not read again.
    void restart();

    // --- state ------------------------------------------------------------------------
    State state() const { return state_; }
    // Not killed and not finished (a finished tween kept by setAutoKill(false) counts).
    bool isActive() const;
    // Active, not paused and not finished; waiting out the delay counts as playing.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    bool isComplete() const { return state_ == State::Completed; }
    bool hasStarted() const { return started_; }

    float duration() const { return duration_; }
    float delay() const { return delay_; }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    Ease ease() const { return ease_; }
    int flashes() const { return flashes_; }
    bool unscaled() const { return unscaled_; }
    bool autoKill() const { return autoKill_; }
    // Seconds since the tween was created or rewound, the delay included.
    double elapsed() const { return elapsed_; }
    int completedLoops() const { return completedLoops_; }
    // Delay plus all passes; negative for endless tweens.
    double totalDuration() const;
    TweenHandle handle() const { return handle_; }
    uint64_t targetKey() const { return target_.key(); }
    bool targetAlive() const { return target_.alive(); }

protected:
    explicit Tween(float duration);

    // Reads start values when the delay is over; false refuses to run (already logged),
    // and the tween is killed without writing.
    virtual bool begin() { return true; }
    // Writes the state at `progress` (0..1, time fraction of the current pass, already
    // mirrored on the back passes of a yoyo) of pass number `pass` (0-based).
    virtual void apply(float progress, int pass) = 0;

    // The pass count an Incremental tween has added so far; 0 for other loop types.
    int incrementalCycle(int pass) const { return loopType_ == LoopType::Incremental ? pass : 0; }
    void setDurationInternal(float seconds) { duration_ = seconds; }
    // Changes whenever the tween is killed, completed, rewound or sought: work that runs
    // callbacks compares it before and after to notice that it was interrupted.
    uint64_t epoch() const { return epoch_; }

    // Moves the clock to `seconds` since the start (a sequence drives its children this
    // way). Forward runs callbacks as advance does when `callbacks` is set; backward never
    // runs them. Sought back into its delay, a started tween shows its start values again.
    void seek(double seconds, bool callbacks);
    // True while the current write runs without callbacks (a rewind, a backward seek).
    bool quietWrite() const { return quiet_; }
    // True while complete() runs.
    bool completing() const { return completing_; }

private:
    friend class TweenManager;
    friend class Sequence;

    // One tick: dt seconds of this tween's clock.
    void advance(float dt);
    void render(bool callbacks);
    bool startNow();
    bool write(int pass, float rawProgress, bool callbacks);
    // Runs fn if set and the target lives; false when the tween must stop here.
    bool fire(const std::function<void()>& fn, uint64_t epoch);
    void die();

    float duration_ = 0.f;
    float delay_ = 0.f;
    int loops_ = 1;
    int flashes_ = kDefaultFlashes;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::Unset;
    bool unscaled_ = false;
    bool autoKill_ = true;
    bool paused_ = false;
    bool started_ = false;
    bool nested_ = false;  // owned by a sequence, which drives its clock
    bool quiet_ = false;
    bool completing_ = false;
    State state_ = State::Waiting;
    double elapsed_ = 0.0;
    int completedLoops_ = 0;
    uint64_t epoch_ = 0;
    TweenHandle handle_{};
    TweenTarget target_;

    std::function<void()> onStart_;
    std::function<void()> onUpdate_;
    std::function<void()> onStepComplete_;
    std::function<void()> onComplete_;
    std::function<void()> onRewind_;
};

}  // namespace engine
