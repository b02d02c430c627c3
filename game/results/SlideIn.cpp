/*
 * Remembers where a UI element rests and starts slides that end there. The public slides turn
 * their start height into the element's anchored units and hand it to slideFrom, which does the
 * showing and moving. bind must come first: without a stored place nothing moves.
 */
#include "game/results/SlideIn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace game {
namespace {

engine::UiRect* rectOf(engine::ObjectHandle h) {
    engine::GameObject* o = engine::Runtime::current().get(h);
    return o ? o->getComponent<engine::UiRect>() : nullptr;
}

// Callers divide by the result, so a missing canvas or a scale of zero or less gives 1.
float worldPerUnit(engine::UiRect& rect) {
    engine::Canvas* canvas = rect.canvas();
    float k = canvas ? canvas->worldPerUnit() : 1.f;
    return k > 0.f ? k : 1.f;
}

}  // namespace

void SlideIn::bind(engine::ObjectHandle element) {
    // Keeps the first place even if the element is now mid-slide; one that had no rect is tried
    // again.
    if (element == element_ && place_) return;
    element_ = element;
    place_.reset();
    if (engine::UiRect* rect = rectOf(element)) place_ = rect->anchoredPosition();
}

void SlideIn::hideInPlace() {
    engine::GameObject* o = engine::Runtime::current().get(element_);
    if (!o) return;
    engine::ObjectTweens(*o).killAll();
    if (engine::UiRect* rect = o->getComponent<engine::UiRect>(); rect && place_) rect->setAnchoredPosition(*place_);
    o->setActive(false);
}

void SlideIn::slideFromBelow(float below, float seconds, engine::Ease ease) {
    if (!place_) return slideFrom(0.f, seconds, ease);
    // A place at y 40 with below 100 starts at -60.
    slideFrom(place_->y - below, seconds, ease);
}

void SlideIn::slideFromBelowOf(const SlideIn& other, float below, float seconds, engine::Ease ease) {
    engine::UiRect* rect = rectOf(element_);
    if (!rect || !place_) return slideFrom(0.f, seconds, ease);
    // The other place's height seen from this element's own anchored frame.
    const float offset = (other.placeWorldY() - placeWorldY()) / worldPerUnit(*rect);
    // With this place at 30, the other 10 world units higher, 0.5 world units per canvas unit and
    // below 100, offset is 20 and the start is 30 + 20 - 100 = -50.
    slideFrom(place_->y + offset - below, seconds, ease);
}

void SlideIn::slideFromWorldY(float worldY, float seconds, engine::Ease ease) {
    engine::UiRect* rect = rectOf(element_);
    if (!rect || !place_) return slideFrom(0.f, seconds, ease);
    slideFrom(place_->y + (worldY - placeWorldY()) / worldPerUnit(*rect), seconds, ease);
}

float SlideIn::placeWorldY() const {
    engine::UiRect* rect = rectOf(element_);
    if (!rect || !place_) return 0.f;
    const float now = rect->anchoredPosition().y;
    // Corrects for a slide under way: resting at y 50 but now at -50, with scale 0.02 and world
    // height 1, the place is 1 + 100 * 0.02 = 3.
    return rect->worldPosition().y + (place_->y - now) * worldPerUnit(*rect);
}

void SlideIn::slideFrom(float startY, float seconds, engine::Ease ease) {
    engine::GameObject* o = engine::Runtime::current().get(element_);
    if (!o) return;
    engine::ObjectTweens(*o).killAll();
    o->setActive(true);
    engine::UiRect* rect = o->getComponent<engine::UiRect>();
    if (!rect || !place_) return;  // not a UI element: it just shows
    rect->setAnchoredPosition({place_->x, startY});
    engine::ObjectTweens(*o).anchorPosY(place_->y, seconds).setEase(ease);
}

}  // namespace game
