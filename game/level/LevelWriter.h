#pragma once
#include <vector>

#include "game/level/ReflectObjectData.h"

namespace engine {
class GameObject;
}

namespace game {

class MatarialControl;

// The development writer: records of the objects laid out under the level's groups, as
// the level file stores them.
class LevelWriter {
public:
    static std::vector<ReflectObjectData> objectRecords(const engine::GameObject& group,
                                                        const MatarialControl* materials);
    static std::vector<ReflectObjectData> backgroundRecords(const engine::GameObject& group);
};

}  // namespace game
