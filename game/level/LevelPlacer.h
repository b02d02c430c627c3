#pragma once
#include <vector>

#include "game/level/ReflectObjectData.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace game {

class MatarialControl;
class TemplateCatalog;

// Builds a level's records into objects: finds each record's template, places a copy under
// its group and configures it from the record. A record whose template is unknown is
// skipped; a record whose object lacks a part the record needs stops at that part.
class LevelPlacer {
public:
    LevelPlacer(engine::Runtime& runtime, const TemplateCatalog& templates, const MatarialControl* materials);

    // Gameplay objects under group, in file order.
    void placeObjects(const std::vector<ReflectObjectData>& records, engine::GameObject& group);
    // Background objects under group; "building" records drop in one after another,
    // `delay` (seconds) growing by 0.2 with each.
    void placeBackground(const std::vector<ReflectObjectData>& records, engine::GameObject& group, float& delay);

    static constexpr float kBuildingDropStep = 0.2f;
    static constexpr float kBuildingDropHeight = 1000.f;

private:
    engine::GameObject* placeCopy(const ReflectObjectData& record, engine::GameObject& group);
    void configureObject(const ReflectObjectData& record, engine::GameObject& object);
    // A template part the record places by world position, its body and joints with it.
    void moveListedPart(engine::GameObject& part, engine::Vec3 worldPosition);

    static constexpr float kRadiansPerDegree = 0.017453292f;

    engine::Runtime& runtime_;
    const TemplateCatalog& templates_;
    const MatarialControl* materials_;
};

}  // namespace game
