#pragma once
#include <optional>

#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "engine/tween/Ease.h"

namespace game {

// A UI element (a result dialog's button) that slides up into its place. The place is its
// anchored position when first bound, so a dialog shown again, or hidden in the middle of
// a slide, always slides to the same spot. Distances are in canvas units.
class SlideIn {
public:
    // Takes the element's place; an element already bound keeps the place it had.
    void bind(engine::ObjectHandle element);
    engine::ObjectHandle element() const { return element_; }

    // Stops any slide, puts the element back in its place and hides it.
    void hideInPlace();
    // Shows the element `below` units under its place and slides it there.
    void slideFromBelow(float below, float seconds, engine::Ease ease);
    // The same, starting `below` units under where another element's place is.
    void slideFromBelowOf(const SlideIn& other, float below, float seconds, engine::Ease ease);

    // The same, starting at a world height.
    void slideFromWorldY(float worldY, float seconds, engine::Ease ease);

    // The place's height in world units (0 when unbound).
    float placeWorldY() const;

private:
    void slideFrom(float startY, float seconds, engine::Ease ease);

    engine::ObjectHandle element_{};
    std::optional<engine::Vec2> place_;
};

}  // namespace game
