#pragma once

namespace engine {
class GameObject;
}

namespace game {

// How a map icon on the level pages shows open or locked: open, the icon's image and
// each direct child's image take their ColorDefault colour (white without one); locked,
// they all turn near black (32, 32, 32).
class MapIconTint {
public:
    static void apply(engine::GameObject& icon, bool unlocked);
};

}  // namespace game
