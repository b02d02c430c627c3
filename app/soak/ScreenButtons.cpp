/*
 * Filters the scene's buttons down to those a touch would really reach. Each candidate's centre is
 * tested in world coordinates, first against the camera's view and then by a raycast, and is
 * converted to screen pixels at the end. Without a main camera the list is empty.
 */
#include "app/soak/ScreenButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiRect.h"

namespace app {

std::vector<ScreenButtons::Button> ScreenButtons::reachable(engine::Runtime& runtime) {
    std::vector<Button> out;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return out;
    const engine::WorldRect view = camera->viewRect();
    for (engine::UiButton* button : runtime.findObjectsOfType<engine::UiButton>()) {
        if (!button->isActiveAndEnabled() || !button->isInteractable()) continue;
        engine::GameObject& object = button->gameObject();
        auto* rect = object.getComponent<engine::UiRect>();
        if (!rect) continue;
        const engine::Vec2 centre = rect->worldCenter();
        if (!view.contains(centre)) continue;
        // The press goes to the button above the topmost graphic there.
        engine::UiGraphic* top = engine::UiRaycaster::raycast(runtime, centre);
        engine::UiButton* taker = top ? top->gameObject().getComponentInParent<engine::UiButton>() : nullptr;
        // The graphic hit may be a child of the button, hence the search through parents; a
        // covering panel yields another button or none.
        if (taker != button) continue;
        out.push_back({object.handle(), object.path(), camera->worldToScreen(centre)});
    }
    return out;
}

}  // namespace app
