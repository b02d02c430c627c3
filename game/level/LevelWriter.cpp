/*
 * Reads live objects back into level-file records by walking the direct children of a group in
 * child order. Both public methods start from baseRecord() for the shared part, then add what the
 * components present on the child supply. A field whose component is absent keeps the default set
 * in ReflectObjectData.
 */
#include "game/level/LevelWriter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/platform/PathTerrain.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/characters/Enemy.h"
#include "game/level/MatarialControl.h"
#include "game/level/ReflectObjectController.h"
#include "game/level/Terrain2D.h"

namespace game {
namespace {

// Identity, place and movement: what every record carries.
ReflectObjectData baseRecord(const engine::GameObject& object, const ReflectObjectController& c) {
    ReflectObjectData r;
    r.ReflectObjectID = c.reflectObjectID;
    const engine::Transform& t = object.transform();
    r.Position = t.position();
    engine::Vec3 local = t.localEulerAngles();
    // The x and y angles come from the local Euler angles, while z is taken from rotationZ().
    r.Angles = {local.x, local.y, t.rotationZ()};
    r.Scale = t.localScale();
    // Enum values go out as plain integers, which ReflectObjectController::OnSetupActionData turns
    // back into enums, so their numbering is part of the file format.
    r.ActionData.ActionType = static_cast<int>(c.actionType);
    r.ActionData.EndValue = c.endValue;
    r.ActionData.ActionTime = c.actionTime;
    r.ActionData.ActionDelay = c.actionDelay;
    r.ActionData.ease = static_cast<int>(c.ease);
    r.ActionData.loop = c.loop;
    r.ActionData.loopType = static_cast<int>(c.loopType);
    return r;
}

}  // namespace

std::vector<ReflectObjectData> LevelWriter::objectRecords(const engine::GameObject& group,
                                                          const MatarialControl* materials) {
    std::vector<ReflectObjectData> records;
    for (size_t i = 0; i < group.childCount(); ++i) {
        engine::GameObject* child = group.child(i);
        auto* controller = child ? child->getComponent<ReflectObjectController>() : nullptr;
        // A child without a controller has no identifier to record and is left out, so record and
        // child indices can differ: with controllers on children 0 and 2 alone, child 2 becomes
        // records[1].
        if (!controller) continue;
        ReflectObjectData r = baseRecord(*child, *controller);
        if (auto* body = child->getComponent<engine::RigidBody2D>()) {
            r.RigidBodyType = static_cast<int>(body->getBodyType());
            r.body_mass = body->getMass();
            r.body_gravity = body->gravityScale;
        }
        if (auto* terrain = child->getComponent<Terrain2D>()) r.nodesTerrain2D = terrain->nodes;
        if (auto* enemy = child->getComponent<Enemy>()) r.canSkill = enemy->canSkill;
        if (auto* path = child->getComponent<engine::PathTerrain>()) {
            // With no material list, or a name the list lacks, the record gets 0, the same number
            // as the first material.
            r.MaterialIndex = materials ? materials->GetIndex(path->materialName()) : 0;
            r.listTerrainPos = path->pointPositions();
            r.listPointType = path->pointTypes();
            r.listPointRadius = path->pointRadii();
            r.listPointDirec = path->pointDirections();
        }
        // Parts are held as handles; one that no longer resolves is skipped, and the positions
        // after it move up by one in the record.
        for (engine::ObjectHandle part : controller->childrens)
            if (engine::GameObject* p = child->runtime().get(part)) r.childrens.push_back(p->transform().position());
        records.push_back(std::move(r));
    }
    return records;
}

std::vector<ReflectObjectData> LevelWriter::backgroundRecords(const engine::GameObject& group) {
    std::vector<ReflectObjectData> records;
    for (size_t i = 0; i < group.childCount(); ++i) {
        engine::GameObject* child = group.child(i);
        auto* controller = child ? child->getComponent<ReflectObjectController>() : nullptr;
        if (!controller) continue;
        ReflectObjectData r = baseRecord(*child, *controller);
        // The size comes from the rect itself, not from the controller's width and height fields;
        // without a rect the record keeps 100 by 100.
        if (auto* rect = child->getComponent<engine::UiRect>()) {
            engine::Vec2 size = rect->size();
            r.width = size.x;
            r.height = size.y;
        }
        if (auto* image = child->getComponent<engine::UiImage>()) {
            r.color = image->color;
            // For an image that is not tiled the record keeps 1, whatever multiplier the component
            // holds.
            if (image->type == engine::UiImageType::Tiled) r.tilePixed = image->pixelsPerUnitMultiplier;
        }
        if (auto* terrain = child->getComponent<Terrain2D>()) r.nodesTerrain2D = terrain->nodes;
        records.push_back(std::move(r));
    }
    return records;
}

}  // namespace game
