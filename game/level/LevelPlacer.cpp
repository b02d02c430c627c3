#include "game/level/LevelPlacer.h"

#include "engine/assets/Instantiator.h"
#include "engine/assets/TemplateDef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/platform/PathTerrain.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/characters/Enemy.h"
#include "game/level/MatarialControl.h"
#include "game/level/ReflectObjectController.h"
#include "game/level/TemplateCatalog.h"
#include "game/level/Terrain2D.h"

namespace game {

LevelPlacer::LevelPlacer(engine::Runtime& runtime, const TemplateCatalog& templates, const MatarialControl* materials)
    : runtime_(runtime), templates_(templates), materials_(materials) {}

engine::GameObject* LevelPlacer::placeCopy(const ReflectObjectData& record, engine::GameObject& group) {
    const engine::TemplateRef* templ = templates_.find(record.ReflectObjectID);
    if (!templ) return nullptr;
    engine::Instantiator::Placement at;
    at.position = record.Position;
    engine::GameObject* object = engine::Instantiator::instantiate(runtime_, *templ->def, &group, at);
    if (!object) return nullptr;
    // World angles: the groups are never turned, so the local angles are the world ones;
    // the z angle is set through the world setter all the same.
    object->transform().setLocalEulerAngles({record.Angles.x, record.Angles.y, 0.f});
    object->transform().setRotationZ(record.Angles.z);
    object->transform().setLocalScale(record.Scale);
    if (auto* controller = object->getComponent<ReflectObjectController>())
        controller->OnSetupActionData(record.ActionData);
    object->setName(record.ReflectObjectID);
    return object;
}

void LevelPlacer::moveListedPart(engine::GameObject& part, engine::Vec3 worldPosition) {
    part.transform().setPosition(worldPosition);
    auto* body = part.getComponent<engine::RigidBody2D>();
    if (!body || !body->hasBody()) return;
    // The part's joints were made where the template put it; a switch pinned to the world
    // would be pulled back there. The body goes to its new place now and its joints are
    // made again from it.
    engine::PhysicsSystem::of(runtime_).world().setTransform(body->bodyId(), worldPosition.xy(),
                                                             body->rotation() * kRadiansPerDegree);
    for (auto* joint : part.getComponents<engine::Joint2D>())
        if (joint->autoConfigureConnectedAnchor) joint->setConnectedBody(joint->getConnectedBody());
}

void LevelPlacer::configureObject(const ReflectObjectData& record, engine::GameObject& object) {
    if (auto* enemy = object.getComponent<Enemy>()) enemy->canSkill = record.canSkill;

    if (!record.nodesTerrain2D.empty())
        if (auto* terrain = object.getComponent<Terrain2D>()) {
            terrain->nodes = record.nodesTerrain2D;
            terrain->refresh();
        }

    if (auto* path = object.getComponent<engine::PathTerrain>()) {
        path->clearPoints();
        for (size_t i = 0; i < record.listTerrainPos.size(); ++i) {
            // A short list falls back to a sharp corner; the other lists to their defaults.
            int type = i < record.listPointType.size() ? record.listPointType[i] : engine::PathTerrainPoint::kSharp;
            int direction = i < record.listPointDirec.size() ? record.listPointDirec[i]
                                                             : engine::PathTerrainPoint::kNoOverride;
            float radius = i < record.listPointRadius.size() ? record.listPointRadius[i]
                                                             : engine::PathTerrainPoint::kDefaultRadius;
            path->addPoint(record.listTerrainPos[i], type, direction, radius);
        }
        if (materials_ && !materials_->Materials.empty()) {
            size_t index = record.MaterialIndex >= 0 && static_cast<size_t>(record.MaterialIndex) < materials_->Materials.size()
                               ? static_cast<size_t>(record.MaterialIndex)
                               : 0;  // a file pointing past the list uses the first material
            path->setMaterial(materials_->Materials[index]);
        }
        path->rebuild();
    }

    auto* controller = object.getComponent<ReflectObjectController>();
    if (controller && controller->childrens.size() == record.childrens.size()) {
        for (size_t i = 0; i < record.childrens.size(); ++i)
            if (engine::GameObject* part = runtime_.get(controller->childrens[i])) moveListedPart(*part, record.childrens[i]);
    }

    if (auto* body = object.getComponent<engine::RigidBody2D>()) {
        int type = record.RigidBodyType;
        body->setBodyType(type == 1 ? engine::BodyType::Kinematic
                          : type == 2 ? engine::BodyType::Static
                                      : engine::BodyType::Dynamic);
        if (record.body_mass != 0.f) body->setMass(record.body_mass);
        if (record.body_gravity != 0.f) body->setGravityScale(record.body_gravity);
    }
}

void LevelPlacer::placeObjects(const std::vector<ReflectObjectData>& records, engine::GameObject& group) {
    for (const ReflectObjectData& record : records) {
        engine::GameObject* object = placeCopy(record, group);
        if (!object) continue;
        configureObject(record, *object);
    }
}

void LevelPlacer::placeBackground(const std::vector<ReflectObjectData>& records, engine::GameObject& group,
                                  float& delay) {
    for (const ReflectObjectData& record : records) {
        engine::GameObject* object = placeCopy(record, group);
        if (!object) continue;
        if (record.ReflectObjectID == "building") {
            // Drops from high above onto its place at constant speed, after the ones before it.
            engine::Vec3 rest = object->transform().localPosition();
            object->transform().setLocalPosition({rest.x, kBuildingDropHeight, rest.z});
            engine::ObjectTweens(*object)
                .localMoveY(rest.y, kBuildingDropStep)
                .setEase(engine::Ease::Linear)
                .setDelay(delay);
            delay += kBuildingDropStep;
        }
        // Each part the record shapes is applied when the object has it, so a background
        // terrain without a picture still gets its outline.
        if (auto* rect = object->getComponent<engine::UiRect>()) rect->setSize({record.width, record.height});
        if (auto* image = object->getComponent<engine::UiImage>()) {
            image->color = record.color;
            if (!record.sprite.empty()) image->setSprite(record.sprite);
            if (image->type == engine::UiImageType::Tiled) image->pixelsPerUnitMultiplier = record.tilePixed;
        }
        if (!record.nodesTerrain2D.empty())
            if (auto* terrain = object->getComponent<Terrain2D>()) {
                terrain->nodes = record.nodesTerrain2D;
                terrain->refresh();
            }
    }
}

}  // namespace game
