/*
 * Gathers window events as they arrive and turns them into one settled state per frame. Between
 * frames, pointer events are queued, back presses counted and pause changes recorded; the Input
 * phase then reports the pauses, adds the script's due steps to the same pointer queue and has the
 * tracker work out the touch. Quit does not wait for that phase: its flag is set at once and stays
 * set.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include "engine/core/Runtime.h"

namespace engine {

InputSystem* InputSystem::of(Runtime& runtime) { return runtime.system<InputSystem>(); }

void InputSystem::setScript(ScriptedInput script, WorldToScreen worldToScreen) {
    script_ = std::move(script);
    worldToScreen_ = std::move(worldToScreen);
}

Touch InputSystem::touch(int index) const {
    if (index == 0 && pointer_.touch()) return *pointer_.touch();
    return Touch{index, {}, {}, TouchPhase::Canceled};
}

// Compares with the last change still waiting, not just the reported state, so minimising and then
// losing focus records one pause, while losing and regaining focus between two frames records both
// a pause and a resume.
void InputSystem::noteWindowState() {
    bool paused = !focused_ || minimized_;
    bool last = pauseChanges_.empty() ? reportedPaused_ : pauseChanges_.back();
    if (paused != last) pauseChanges_.push_back(paused);
}

void InputSystem::queueEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT)
                pointer_.push({PointerEvent::Kind::Down, {float(e.button.x), float(e.button.y)}});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                pointer_.push({PointerEvent::Kind::Up, {float(e.button.x), float(e.button.y)}});
            break;
        case SDL_MOUSEMOTION:
            pointer_.push({PointerEvent::Kind::Move, {float(e.motion.x), float(e.motion.y)}});
            break;
        case SDL_KEYDOWN:
            // Auto-repeat is skipped, so holding the key down counts as one press.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) ++backPending_;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
                case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
                // Focus is tracked apart from this flag, so a window restored without focus stays
                // paused.
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: minimized_ = false; break;
                default: return;
            }
            noteWindowState();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            minimized_ = true;
            noteWindowState();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            minimized_ = false;
            noteWindowState();
            break;
        case SDL_QUIT:
            quitRequested_ = true;
            break;
        default:
            break;
    }
}

void InputSystem::onPhase(FramePhase phase, Runtime& runtime) {
    if (phase != FramePhase::Input) return;

    // The app's pause and resume notices, in the order the window changed.
    auto changes = std::move(pauseChanges_);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly before new
    // changes are recorded.
    pauseChanges_.clear();
    for (bool paused : changes) {
        if (paused == reportedPaused_) continue;
        reportedPaused_ = paused;
        // Queued ahead of this frame's sampling, so a held touch does not stay down through the
        // pause; with nothing held it adds nothing.
        if (paused) pointer_.cancel();
        runtime.setAppPaused(paused);
    }

    if (script_) {
        dueSteps_.clear();
        script_->take(runtime.time().frameCount, dueSteps_);
        for (const auto& s : dueSteps_) {
            if (s.action == ScriptedInput::Action::Back) {
                ++backPending_;
                continue;
            }
            Vec2 screen = worldToScreen_ ? worldToScreen_(s.world) : s.world;
            PointerEvent::Kind kind = s.action == ScriptedInput::Action::Down ? PointerEvent::Kind::Down
                                      : s.action == ScriptedInput::Action::Up ? PointerEvent::Kind::Up
                                                                              : PointerEvent::Kind::Move;
            pointer_.push({kind, screen});
        }
    }

    // Has to follow the pause and script steps above, or their events would show up a frame late.
    pointer_.beginFrame();

    backTaken_ = false;
    // One press is shown per frame: with two pending, this frame and the next both report the key
    // down and the third does not. Clearing backTaken_ first means a consumed press hides only
    // itself, not the one after it.
    backDown_ = backPending_ > 0;
    if (backDown_) --backPending_;
}

}  // namespace engine
