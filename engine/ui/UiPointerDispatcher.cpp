/*
 * Turns the state of one touch per frame into notices for listener components. Each call maps the
 * touch to the world, raycasts the graphic under it, then acts on the phase. A Began stores the
 * object taking the press in pressed_, and the later Ended or Canceled reads that handle back to
 * pick the receiver, so the press outlives the frames between. Moved and Stationary only update
 * overUi_.
 */
#include "engine/ui/UiPointerDispatcher.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiInputField.h"
#include "engine/ui/UiPointerListener.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {
namespace {

bool hasListener(const GameObject& o) {
    for (auto& c : o.components())
        if (c->isActiveAndEnabled() && dynamic_cast<UiPointerListener*>(c.get())) return true;
    return false;
}

enum class Notice { Down, Up, Click };

// Every live listener of the object, in component order. Components are collected first:
// a listener may disable or destroy the others (their memory stays until the frame ends).
void notify(GameObject& o, Notice notice, const UiPointerEvent& e) {
    std::vector<Component*> comps;
    for (auto& c : o.components())
        if (dynamic_cast<UiPointerListener*>(c.get())) comps.push_back(c.get());
    for (Component* c : comps) {
        // Asked again at each turn, since a listener called earlier in this loop may have switched
        // this one off.
        if (!c->isActiveAndEnabled()) continue;
        auto* l = dynamic_cast<UiPointerListener*>(c);
        switch (notice) {
            case Notice::Down: l->onPointerDown(e); break;
            case Notice::Up: l->onPointerUp(e); break;
            case Notice::Click: l->onPointerClick(e); break;
        }
    }
}

}  // namespace

Vec2 UiPointerDispatcher::screenToWorld(const Camera* camera, Vec2 screen) {
    if (camera) return camera->screenToWorld(screen);
    // The default camera: 720 x 1280 frame pixels over a view 80/9 units high each side.
    const float ppu = float(Camera::kDefaultPixelHeight) / (2.f * (80.f / 9.f));
    // Half of 1280 pixels spans 80/9 units, so ppu is 72: screen (360, 640) gives (0, 0) and the
    // top-left corner (0, 0) gives about (-5, 8.89). The minus sign turns y-down pixels into y-up
    // units.
    return {(screen.x - Camera::kDefaultPixelWidth * 0.5f) / ppu, -(screen.y - Camera::kDefaultPixelHeight * 0.5f) / ppu};
}

GameObject* UiPointerDispatcher::listenerObject(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent())
        if (hasListener(*o)) return o;
    return nullptr;
}

void UiPointerDispatcher::process(Runtime& runtime, const Touch* touch, const Camera* camera) {
    if (!touch) {
        overUi_ = false;
        return;
    }
    const Vec2 world = screenToWorld(camera, touch->position);
    UiGraphic* hit = UiRaycaster::raycast(runtime, world);
    overUi_ = hit != nullptr;
    UiPointerEvent e;
    e.screenPosition = touch->position;
    e.worldPosition = world;
    e.hit = hit ? hit->gameObject().handle() : ObjectHandle{};

    switch (touch->phase) {
        case TouchPhase::Began: {
            GameObject* target = listenerObject(hit ? &hit->gameObject() : nullptr);
            pressed_ = target ? target->handle() : ObjectHandle{};
            // The comparison uses the listening object, not the raw hit, so pressing a child of
            // the field keeps the focus only if the climb ends at the field itself. This runs
            // before the down notice, so listeners already see the focus gone.
            if (UiInputField* field = UiInputField::focusedField())
                if (!target || target != &field->gameObject()) field->unfocus();
            e.pressed = pressed_;
            if (target) notify(*target, Notice::Down, e);
            break;
        }
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            GameObject* pressed = runtime.get(pressed_);
            e.pressed = pressed_;
            // Emptied before any notice runs, so pressedObject() is already clear inside the
            // listeners; they find the object in e.pressed.
            pressed_ = {};
            if (!pressed) break;
            // Worked out before the up notice runs: it may move or destroy things.
            GameObject* releasedOver = listenerObject(hit ? &hit->gameObject() : nullptr);
            const bool click = touch->phase == TouchPhase::Ended && releasedOver == pressed;
            notify(*pressed, Notice::Up, e);
            // The up listeners may have deactivated or destroyed the object, which cancels the
            // click.
            if (click && pressed->activeInHierarchy() && !pressed->isBeingDestroyed())
                notify(*pressed, Notice::Click, e);
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            break;
    }
}

}  // namespace engine
