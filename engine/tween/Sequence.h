#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class TweenManager;

// A timeline of tweens and callbacks, played as one tween (staged dialogs: wait, show a
// button sliding in, wait, show two more; a door that opens in two moves). Made by
// TweenManager::sequence().
//
// Tweens put into a sequence leave the manager (their handles read empty) and are driven
// by the sequence's clock: each plays its own delay, passes and callbacks from the moment
// it was placed at; a child reads its start values when the sequence reaches it. An
// endless child is logged and plays once. Within one tick the sequence moves from one
// moment (a child's end, a callback) to the next, so callbacks run in time order (ties in
// the order the items were added) even when a long frame passes several of them.
//
// Loops: Restart puts every child back to its start values (latest child first, so the
// earliest start wins) and plays again; Yoyo plays the timeline backwards on odd passes,
// writing without callbacks; Incremental is not supported for sequences (logged, played
// as Restart). Callbacks and child callbacks run again on every forward pass.
//
// Pausing the sequence from one of its callbacks (or a child's) stops it at that moment
// exactly, so "pause at the end of this step" holds on the step's end rather than a frame
// later; the rest of that tick is dropped. (With a sequence ease other than Linear the
// moment cannot be mapped back to the clock; the tick's time is kept then.)
//
// A sequence's own ease maps its time (Linear unless set); its target guards its own
// callbacks, each child's target guards that child. Build it before its first tick:
// once it has run, new items are refused (logged).
class Sequence final : public Tween {
public:
    explicit Sequence(TweenManager& manager);
    ~Sequence() override;

    // At the current end of the sequence.
    Sequence& append(Tween& tween);
    // At the moment the last appended or inserted tween begins (plays beside it).
    Sequence& join(Tween& tween);
    // At `seconds` from the start of the sequence; the sequence grows to hold it.
    Sequence& insert(float seconds, Tween& tween);
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(std::function<void()> fn);
    Sequence& insertCallback(float seconds, std::function<void()> fn);

    size_t itemCount() const { return items_.size(); }
    // Seconds of one pass: the end of the last item.
    double span() const { return end_; }

protected:
    bool begin() override;
    void apply(float progress, int pass) override;

private:
    struct Item {
        double at = 0.0;
        double span = 0.0;  // the child's delay plus its passes
        std::unique_ptr<Tween> tween;
        std::function<void()> callback;
        bool fired = false;
    };
    bool accepting(const char* what) const;
    void place(double at, Tween& tween);
    void placeCallback(double at, std::function<void()> fn);
    void insertSorted(Item item);
    void grow(double end);
    // Plays every item up to sequence time `time` with callbacks, moment by moment;
    // false when a callback interrupted the sequence (killed, rewound, paused).
    bool forwardTo(double time);
    // Moves every child to `time` without callbacks, leaving what forward play would show.
    void quietTo(double time);
    void resetCallbacks();
    // Sequence time for the base clock's progress through pass `pass`.
    double timeAt(float progress, int pass) const;
    void hold(double moment);

    TweenManager* manager_;
    std::vector<Item> items_;  // sorted by `at`, ties in insertion order
    double end_ = 0.0;
    double lastJoinAt_ = 0.0;
    double lastTime_ = 0.0;
    int lastPass_ = 0;
};

}  // namespace engine
