#pragma once
#include "engine/core/Handle.h"

namespace game {

// A full page of the economy (factory, shop) stands in for the main menu's screen while it
// is open: the menu's panel draws on the dialog canvas, above the pages, so it steps aside
// and comes back when the page goes. Only a panel this cover hid is shown again.
class MenuCover {
public:
    void cover();
    void uncover();

private:
    engine::ObjectHandle hidden_{};
};

}  // namespace game
