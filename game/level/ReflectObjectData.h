#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "game/level/ActionData.h"

namespace game {

// One placed object of a level file: which template, where, and how it is shaped and moves.
struct ReflectObjectData {
    std::string ReflectObjectID;
    engine::Vec3 Position{0, 0, 0};
    engine::Vec3 Angles{0, 0, 0};
    engine::Vec3 Scale{1, 1, 1};
    engine::Color color{1, 1, 1, 1};
    std::string sprite;
    float tilePixed = 1.f;
    float width = 100.f;
    float height = 100.f;
    bool canSkill = false;
    int RigidBodyType = 0;         // 0 dynamic, 1 kinematic, 2 static
    float body_mass = 0.f;         // 0 keeps the template's
    float body_gravity = 0.f;      // 0 keeps the template's
    std::vector<engine::Vec3> nodesTerrain2D;
    game::ActionData ActionData;
    std::vector<engine::Vec3> childrens;
    std::vector<engine::Vec2> listTerrainPos;
    int MaterialIndex = 0;
    std::vector<int> listPointType;
    std::vector<int> listPointDirec;
    std::vector<float> listPointRadius;
};

}  // namespace game
