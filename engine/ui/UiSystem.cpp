/*
 * Collects typing events between frames and turns input into UI calls in the UI events phase, then
 * refreshes the layout in the later phases. Within the events phase the order is typing, back key,
 * pointer, so a text change or a closed dialog comes before the hit test. The only state held here
 * is the typing queue and the pointer dispatcher; focus and the listener list live with their own
 * classes.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/BackKeyListener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiInputField.h"
#include "engine/ui/UiLayoutPass.h"

namespace engine {

UiSystem& UiSystem::install(Runtime& runtime) {
    // Calling this again for the same runtime returns the system already there instead of adding a
    // second one.
    if (UiSystem* s = of(runtime)) return *s;
    return runtime.addSystem<UiSystem>({FramePhase::UiEvents, FramePhase::Late, FramePhase::Render});
}

UiSystem* UiSystem::of(Runtime& runtime) { return runtime.system<UiSystem>(); }

void UiSystem::layoutNow(Runtime& runtime) { UiLayoutPass::run(runtime); }

void UiSystem::queueEvent(const SDL_Event& e) {
    if (e.type == SDL_TEXTINPUT) {
        // The characters are copied into a string, since the entry has to outlive the event.
        typed_.push_back({Typed::Kind::Text, e.text.text});
    } else if (e.type == SDL_KEYDOWN) {
        SDL_Keycode k = e.key.keysym.sym;
        if (k == SDLK_BACKSPACE) typed_.push_back({Typed::Kind::Backspace, {}});
        else if (k == SDLK_RETURN || k == SDLK_KP_ENTER) typed_.push_back({Typed::Kind::Return, {}});
    }
}

void UiSystem::dispatchTyping() {
    // The queue is taken over before any handler runs, so an event queued during a call waits for
    // the next UI events phase and does not disturb this loop.
    auto typed = std::move(typed_);
    typed_.clear();
    for (const Typed& t : typed) {
        // Focus is looked up for each entry because a submit or an insert may move or drop it; the
        // rest of the queue then follows the new focus.
        UiInputField* field = UiInputField::focusedField();
        if (!field) continue;  // typing with no field focused goes nowhere
        switch (t.kind) {
            case Typed::Kind::Text: field->insertText(t.text); break;
            case Typed::Kind::Backspace: field->backspace(); break;
            case Typed::Kind::Return: field->submit(); break;
        }
    }
}

void UiSystem::dispatchBackKey(Runtime& runtime, InputSystem& input) {
    if (!input.backKeyDown()) return;
    // A copy: a listener may open a dialog (a new listener) or close one during the call;
    // neither sees this press.
    // Newest first, higher priorities before all others.
    std::vector<BackKeyListener*> listeners(BackKeyListener::live().rbegin(), BackKeyListener::live().rend());
    // The sort has to be stable to keep newest first among equal priorities. With A(0), B(5), C(0)
    // made in that order, the reversed list is C, B, A and the sorted one B, C, A.
    std::stable_sort(listeners.begin(), listeners.end(),
                     [](const BackKeyListener* a, const BackKeyListener* b) { return a->priority > b->priority; });
    for (BackKeyListener* l : listeners) {
        // The live list is not limited to one runtime, so others are skipped. The active check is
        // made at the moment of the call, so a listener switched off by an earlier one in this
        // loop is passed over.
        if (&l->runtime() != &runtime || !l->isActiveAndEnabled()) continue;
        // A listener that returns false lets the press go on to the next; the first to return true
        // consumes it and ends the search.
        if (l->onBackKey()) {
            input.consumeBackKey();
            return;
        }
    }
}

void UiSystem::onPhase(FramePhase phase, Runtime& runtime) {
    switch (phase) {
        case FramePhase::UiEvents: {
            // Typing is handled before the InputSystem is looked up, so it works in a runtime that
            // has none.
            dispatchTyping();
            InputSystem* input = InputSystem::of(runtime);
            if (!input) return;
            dispatchBackKey(runtime, *input);
            // The dispatcher is still run without a touch, but no layout pass is needed because
            // there is no position to test.
            if (input->touchCount() == 0) {
                pointer_.process(runtime, nullptr, nullptr);
                return;
            }
            // Rects made or moved since the last pass are where they show before any hit test.
            UiLayoutPass::run(runtime);
            Touch touch = input->touch(0);
            pointer_.process(runtime, &touch, Canvas::viewCamera(runtime));
            break;
        }
        case FramePhase::Late:
        case FramePhase::Render:
            UiLayoutPass::run(runtime);
            break;
        default:
            break;
    }
}

}  // namespace engine
