/*
 * Turns pointer events into a click event and a tint on the target graphic. Pointer clicks and the
 * wired Click operation both go through click(), which checks that the button may be used. The
 * tint is worked out again on every update as well as on pointer events, so it follows changes
 * made elsewhere.
 */
#include "engine/ui/UiButton.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"

namespace engine {

UiRect* UiButton::ownRect() const {
    // Looked up on first use, and again for as long as the reference is empty.
    if (!rect_) rect_.reset(gameObject().getComponent<UiRect>());
    return rect_.get();
}

bool UiButton::isInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    UiRect* r = ownRect();
    // Without a rect no canvas group can reach the button, so its own flags decide.
    return !r || r->groupInteractable();
}

void UiButton::click() {
    if (isInteractable()) onClick.invoke();
}

void UiButton::onPointerDown(const UiPointerEvent&) {
    // A press on a button that cannot be used never shows the pressed colour.
    pressed_ = isInteractable();
    applyTint();
}

void UiButton::onPointerUp(const UiPointerEvent&) {
    pressed_ = false;
    applyTint();
}

void UiButton::onPointerClick(const UiPointerEvent&) { click(); }

void UiButton::onStart() {
    // A graphic wired beforehand wins over the one on this object.
    if (!targetGraphic) targetGraphic.reset(gameObject().getComponent<UiGraphic>());
    applyTint();
}

void UiButton::onEnable() { applyTint(); }

// Otherwise a button hidden during a press would still look pressed when shown again.
void UiButton::onDisable() { pressed_ = false; }

// The look follows the interactable state, which canvas groups may change at any time.
void UiButton::update() { applyTint(); }

void UiButton::applyTint() {
    UiGraphic* g = targetGraphic.get();
    if (!g) return;
    if (!colorTint) {
        // White replaces any tint left from before colorTint was turned off.
        g->setStateTint(Color::white());
        return;
    }
    bool on = interactable && isActiveAndEnabled();
    if (on)
        if (UiRect* r = ownRect()) on = r->resolvedInteractable();
    // Disabled wins over pressed, so a button switched off while held changes colour at once.
    g->setStateTint(!on ? disabledColor : (pressed_ ? pressedColor : normalColor));
}

void UiButton::describe(TypeBuilder<UiButton>& t) {
    t.field("interactable", &UiButton::interactable)
        .field("onClick", &UiButton::onClick)
        .field("targetGraphic", &UiButton::targetGraphic)
        .field("colorTint", &UiButton::colorTint)
        .field("normalColor", &UiButton::normalColor)
        .field("pressedColor", &UiButton::pressedColor)
        .field("disabledColor", &UiButton::disabledColor);
    t.op("Click", &UiButton::click).op("SetInteractable", &UiButton::setInteractable);
}

}  // namespace engine
