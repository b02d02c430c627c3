#pragma once

namespace game {

class LevelManager;

// The level manager as the weapon and its panels reach it: through the main menu's single
// instance, or, in a scene without a main menu (a development scene, a test), the first
// level manager of the scene. Null when there is none.
class CurrentLevel {
public:
    static LevelManager* manager();
};

}  // namespace game
