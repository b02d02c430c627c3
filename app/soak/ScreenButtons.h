#pragma once
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"

namespace engine {
class Runtime;
}

namespace app {

// The buttons a finger could press right now: active, interactable, inside the camera's
// view, and the first thing a touch at their centre meets (not under a dialog or a panel).
class ScreenButtons {
public:
    struct Button {
        engine::ObjectHandle object;
        std::string path;     // where it sits in the scene ("/UICanvas/MenuPanel/BtnPlay")
        engine::Vec2 screen;  // its centre in frame pixels
    };

    static std::vector<Button> reachable(engine::Runtime& runtime);
};

}  // namespace app
