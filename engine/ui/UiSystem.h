#pragma once
#include <string>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiPointerDispatcher.h"

union SDL_Event;

namespace engine {

class InputSystem;
class UiGraphic;

// The UI's part of the frame:
//   UiEvents  typed text reaches the focused input field; the back key is offered to the
//             BackKeyListeners, newest first; the first touch's phases become pointer
//             notices (down, up, click) - all before any component update of the frame;
//   Late      layout pass (after tweens moved things);
//   Render    layout pass again, so what is drawn follows this frame's camera shake and
//             the objects a scene switch made at the flush.
//
// Install it before the RenderSystem, so its render-phase pass runs before the drawing:
//   UiSystem::install(runtime);
//   runtime.addSystem<RenderSystem>({FramePhase::Late, FramePhase::Render}, std::move(device));
// It reads the pointer and the back key from the runtime's InputSystem (none: no events).
class UiSystem : public FrameSystem {
public:
    static UiSystem& install(Runtime& runtime);
    static UiSystem* of(Runtime& runtime);

    void onPhase(FramePhase phase, Runtime& runtime) override;

    // A layout pass now (code that builds UI and reads positions in the same frame).
    static void layoutNow(Runtime& runtime);

    // Window events for typing: text input, Backspace and Return. Queue them from the
    // window's event sink next to InputSystem::queueEvent; they are applied in the next
    // UI events phase. Other events are ignored.
    void queueEvent(const SDL_Event& event);

    // The first touch of this frame is over a raycast target (a click there is the UI's).
    bool pointerOverUi() const { return pointer_.pointerOverUi(); }
    // The object that took the press now held, empty when none.
    ObjectHandle pressedObject() const { return pointer_.pressedObject(); }

private:
    struct Typed {
        enum class Kind { Text, Backspace, Return } kind;
        std::string text;
    };
    void dispatchTyping();
    void dispatchBackKey(Runtime& runtime, InputSystem& input);

    UiPointerDispatcher pointer_;
    std::vector<Typed> typed_;
};

}  // namespace engine
