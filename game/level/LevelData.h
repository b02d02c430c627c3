#pragma once
#include <string>
#include <vector>

#include "game/level/ReflectObjectData.h"

namespace game {

// A level file: its name, its shot allowance and its placed objects.
struct LevelData {
    std::string LevelName = "1";
    int NumberOfMoves = 3;
    int NumberOfBest = 1;
    std::vector<ReflectObjectData> ListObjectData;
    std::vector<ReflectObjectData> ListBGData;
};

}  // namespace game
