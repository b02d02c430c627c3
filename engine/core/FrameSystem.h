#pragma once

namespace engine {

class Runtime;

// The fixed order of one frame. Engine systems (input, UI, physics, tweens, rendering…)
// run in the phases they registered for; the runtime itself runs the component updates,
// the routines, the flush and the end-of-frame waits.
enum class FramePhase {
    Input,       // 1. sample input; "went down this frame" flags hold for this frame only
    UiEvents,    // 2. UI pointer events, before any component update
    Physics,     // 3. fixed steps and their contact notices
    Update,      //    (runtime) start what became active, then every frame update
    Routines,    // 5. (runtime) timed routines resume
    Tweens,      // 5. tweens advance, network results are handed over
    Late,        // 6. camera shake, line renderers, UI layout
    Flush,       // 7. (runtime) destroy what is due; scene switches happen here
    Render,      // 8. draw the frame
    EndOfFrame,  // 9. (runtime) end-of-frame waits resume
};

// An engine service that takes part in the frame. Owned by the runtime.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void onPhase(FramePhase phase, Runtime& runtime) = 0;
    // Called when the runtime switches scenes, after the old objects are gone.
    virtual void onSceneUnloaded(Runtime&) {}
};

}  // namespace engine
