/*
 * Folds queued pointer events into at most one touch per frame. Events wait in the queue until
 * beginFrame applies them in order and derives the touch's phase and movement. A touch shows Began
 * for one frame before it may end, and an ended one stays readable until the next beginFrame.
 */
#include "engine/input/PointerTracker.h"

namespace engine {

void PointerTracker::push(const PointerEvent& event) {
    if (!event.position.isFinite()) return;
    queue_.push_back(event);
}

void PointerTracker::cancel() {
    if (down_) queue_.push_back({PointerEvent::Kind::Cancel, position_});
}

void PointerTracker::beginFrame() {
    if (touch_ && (touch_->phase == TouchPhase::Ended || touch_->phase == TouchPhase::Canceled)) touch_.reset();
    const Vec2 before = touch_ ? touch_->position : Vec2{};
    bool began = false, finished = false;
    while (!queue_.empty() && !finished) {
        const PointerEvent e = queue_.front();
        switch (e.kind) {
            case PointerEvent::Kind::Move:
                position_ = e.position;
                // While down_ is true touch_ holds a value, since it is reset only after a release
                // or cancel has cleared down_.
                if (down_) touch_->position = e.position;
                break;
            case PointerEvent::Kind::Down:
                if (down_) {  // a second press without a release: it only moves the touch
                    position_ = e.position;
                    touch_->position = e.position;
                    break;
                }
                down_ = true;
                began = true;
                position_ = e.position;
                touch_ = Touch{0, e.position, {}, TouchPhase::Began};
                break;
            case PointerEvent::Kind::Up:
            case PointerEvent::Kind::Cancel:
                if (!down_) break;  // a release without a press is dropped
                if (began) {
                    // The continue skips pop_front, so the release stays at the head of the queue:
                    // a press and release queued together give Began in this frame and Ended in
                    // the next.
                    finished = true;  // keep it for the next frame
                    continue;
                }
                down_ = false;
                position_ = e.position;
                touch_->position = e.position;
                touch_->phase = e.kind == PointerEvent::Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                // Stops here so that a new press queued behind the release cannot overwrite the
                // ended touch before it is seen.
                finished = true;
                break;
        }
        queue_.pop_front();
    }
    if (!touch_) return;
    if (began) {
        // A press at x 10 followed by a move to 15 in the same frame reports position 15 with no
        // movement.
        touch_->deltaPosition = {};
        return;
    }
    touch_->deltaPosition = touch_->position - before;
    if (touch_->phase != TouchPhase::Ended && touch_->phase != TouchPhase::Canceled)
        touch_->phase = touch_->deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
}

}  // namespace engine
