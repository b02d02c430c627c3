#pragma once

namespace engine {
class Runtime;
}

namespace game {

class LevelManager;

// How the result dialogs reach the one level manager: through the main menu's instance,
// else through the scene object named "LevelManager". Null (logged) when neither exists.
class LevelManagerAccess {
public:
    static LevelManager* find(engine::Runtime& runtime);
    // Only the scene object named "LevelManager".
    static LevelManager* bySceneName(engine::Runtime& runtime);
};

}  // namespace game
