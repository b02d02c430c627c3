#pragma once
#include <vector>

#include "engine/assets/EventList.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenStep.h"

namespace engine {

class Sequence;
class Tween;

// A tween animation set up in a template file: a list of steps played one after another
// (or side by side with `join`), as one sequence of the runtime's TweenManager.
//
//     {"type": "TweenAnimation", "autoPlay": false, "loops": -1, "loopType": "Yoyo",
//      "steps": [{"kind": "LocalMoveX", "to": [3, 0, 0], "duration": 0.4},
//                {"kind": "Rotate", "to": [0, 0, 90], "duration": 0.2, "join": true}],
//      "onStep": ["@:TweenStepEvent.OnStep"], "onComplete": ["@/Level:Door.Opened"]}
//
// The animation is built when it first plays: each step then reads its start value as
// the sequence reaches it. It plays on its own (autoPlay) before its object's first
// update, or when play() is called, whichever comes first; it runs whether the object is
// active or not, and is killed with the component.
//
// Events: onStep after each completed step (on every pass of a looping animation; the
// step's number is lastStep()), onComplete after the last pass, onUpdate after every
// write, onRewind after rewind() and restart(). Pausing from onStep stops the animation
// exactly at the end of that step. Code can listen too (addListener on the lists).
//
// Operations (wirable as "@Path:TweenAnimation.Play" and so on): Play, Pause, Rewind,
// Restart, Complete, Kill.
class TweenAnimation : public Component {
public:
    static constexpr const char* kTypeName = "TweenAnimation";

    // --- fields -------------------------------------------------------------------------
    std::vector<TweenStep> steps;
    bool autoPlay = true;
    int loops = 1;  // passes of the whole list, -1 endless
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    EventList onStep;
    EventList onComplete;
    EventList onUpdate;
    EventList onRewind;

    static void describe(TypeBuilder<TweenAnimation>& t);

    // --- operations ---------------------------------------------------------------------
    // Starts it (built on first play), or resumes it where it was paused. A finished
    // animation stays finished: restart() plays it again.
    void play();
    // Stops it where it stands; play() resumes.
    void pause();
    // Back to the start values of every step that has run, paused; onRewind runs.
    void rewind();
    // From the start again, playing.
    void restart();
    // Jumps to the end: the remaining steps report and onComplete runs once.
    void complete();
    // Stops it where it stands for good; a later play() builds it afresh from there.
    void kill();

    // --- state --------------------------------------------------------------------------
    bool isPlaying() const;
    bool isComplete() const;
    // Steps completed since it was built, rewound or restarted (each pass counts).
    int completedSteps() const { return completedSteps_; }
    // Index in `steps` of the step that completed last; -1 before the first.
    int lastStep() const { return lastStep_; }
    TweenHandle tween() const { return handle_; }

    void onStart() override;
    void onDestroy() override;

private:
    Sequence* sequence() const;
    Sequence* build();
    Tween* makeStep(const TweenStep& step, int index);

    TweenHandle handle_{};
    bool built_ = false;
    int completedSteps_ = 0;
    int lastStep_ = -1;
};

}  // namespace engine
