#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "engine/input/Touch.h"

namespace engine {

class Camera;
class GameObject;
class Runtime;

// Turns the first touch's phases into the UI's pointer notices (UiPointerListener):
//   Began     the topmost raycast target under the touch is hit; the nearest object from
//             it up with a live listener takes the press and gets onPointerDown;
//   Ended     the object that took the press gets onPointerUp, then onPointerClick when
//             the touch also ended over it (its own hit, or a descendant's);
//   Canceled  onPointerUp only.
// A press anywhere but on the focused input field takes the focus from it.
class UiPointerDispatcher {
public:
    // Once per frame, in the UI events phase; touch is null when no finger is down.
    void process(Runtime& runtime, const Touch* touch, const Camera* camera);

    ObjectHandle pressedObject() const { return pressed_; }
    // The touch of this frame is over a raycast target of some canvas.
    bool pointerOverUi() const { return overUi_; }

    // A screen point to the world, through the camera (or a default camera's view).
    static Vec2 screenToWorld(const Camera* camera, Vec2 screen);
    // The nearest object from `object` up that has a live UiPointerListener.
    static GameObject* listenerObject(GameObject* object);

private:
    ObjectHandle pressed_{};
    bool overUi_ = false;
};

}  // namespace engine
