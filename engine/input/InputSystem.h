#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/input/PointerTracker.h"
#include "engine/input/ScriptedInput.h"

union SDL_Event;

namespace engine {

// Input for one runtime, sampled at the start of each frame (FramePhase::Input): the
// pointer as the first touch, the back key (Escape), a script of touches, and the
// window's focus, which becomes the app's pause and resume.
//
//   runtime.addSystem<InputSystem>({FramePhase::Input});
//
// "Went down this frame" answers (a touch's Began, backKeyDown) hold for the frame they
// were sampled in only. Window events arrive through queueEvent (the window's event pump
// feeds it) and take effect at the next sampling.
class InputSystem : public FrameSystem {
public:
    using WorldToScreen = std::function<Vec2(Vec2 world)>;

    void onPhase(FramePhase phase, Runtime& runtime) override;
    static InputSystem* of(Runtime& runtime);

    // --- Sources ------------------------------------------------------------------
    // An SDL event: mouse (left button), Escape / Android back, window focus and
    // minimise, quit. Other events are ignored.
    void queueEvent(const SDL_Event& event);
    void pushPointer(const PointerEvent& event) { pointer_.push(event); }
    void pressBack() { ++backPending_; }
    // Plays the script; its world points reach the screen through worldToScreen (the main
    // camera's conversion, evaluated on the step's frame). Without one, world points are
    // taken as pixels.
    void setScript(ScriptedInput script, WorldToScreen worldToScreen);
    bool hasScript() const { return script_.has_value(); }
    bool scriptFinished() const { return !script_ || script_->finished(); }

    // --- This frame ---------------------------------------------------------------
    int touchCount() const { return pointer_.touch() ? 1 : 0; }
    // The touch of index 0 (the pointer); anything else is an empty Canceled touch.
    Touch touch(int index) const;
    Vec2 pointerPosition() const { return pointer_.position(); }
    bool pointerHeld() const { return pointer_.isDown() || phaseIs(TouchPhase::Began); }
    bool pointerWentDown() const { return phaseIs(TouchPhase::Began); }
    bool pointerWentUp() const { return phaseIs(TouchPhase::Ended); }

    // True in the frame the back key went down, until a listener takes it: a dialog
    // opened by that press does not see the same press.
    bool backKeyDown() const { return backDown_ && !backTaken_; }
    void consumeBackKey() { backTaken_ = true; }

    bool appPaused() const { return reportedPaused_; }
    bool quitRequested() const { return quitRequested_; }

private:
    bool phaseIs(TouchPhase p) const { return pointer_.touch() && pointer_.touch()->phase == p; }
    void noteWindowState();

    PointerTracker pointer_;
    std::optional<ScriptedInput> script_;
    WorldToScreen worldToScreen_;
    std::vector<ScriptedInput::Step> dueSteps_;

    int backPending_ = 0;
    bool backDown_ = false;
    bool backTaken_ = false;

    bool focused_ = true;
    bool minimized_ = false;
    bool reportedPaused_ = false;
    std::vector<bool> pauseChanges_;  // in the order they happened
    bool quitRequested_ = false;
};

}  // namespace engine
