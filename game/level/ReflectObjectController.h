#pragma once
#include <string>
#include <vector>

#include "engine/assets/AssetName.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenHandle.h"
#include "game/level/ActionData.h"
#include "game/level/ActionType.h"

namespace game {

// On every template a level file can place: its identifier, and the looping movement the
// file sets, started as a tween when the object first runs.
class ReflectObjectController : public engine::Component {
public:
    game::ActionType actionType = game::ActionType::NONE;
    engine::Vec3 endValue{0, 0, 0};
    float actionTime = 1.f;
    float actionDelay = 0.f;
    int loop = 1;
    engine::LoopType loopType = engine::LoopType::Yoyo;
    engine::Ease ease = engine::Ease::Linear;
    engine::Color color{1, 1, 1, 1};
    float tilePixed = 1.f;
    float width = 100.f;
    float height = 100.f;
    engine::SpriteRef sprite;
    std::string reflectObjectID = "Reflect_Object_0";
    std::vector<engine::Vec3> nodesTerrain2D;
    engine::ObjectHandle actionOnchild{};
    std::vector<engine::ObjectHandle> childrens;
    engine::TweenHandle tween{};

    // Editor accessors.
    game::ActionType ActionType() const { return actionType; }
    engine::Vec3 EndValue() const { return endValue; }
    float ActionTime() const { return actionTime; }
    float ActionDelay() const { return actionDelay; }
    const std::string& ReflectObjectID() const { return reflectObjectID; }
    engine::Ease Ease() const { return ease; }
    void Ease(engine::Ease e) { ease = e; }
    engine::LoopType LoopType() const { return loopType; }
    void LoopType(engine::LoopType t) { loopType = t; }
    int Loop() const { return loop; }
    void Loop(int l) { loop = l; }
    engine::Color Color() const { return color; }
    void Color(engine::Color c) { color = c; }
    float TilePixed() const { return tilePixed; }
    void TilePixed(float t) { tilePixed = t; }
    float Width() const { return width; }
    void Width(float w) { width = w; }
    float Height() const { return height; }
    void Height(float h) { height = h; }

    // Takes the movement of a level record; called before the object first runs.
    void OnSetupActionData(const ActionData& data);
    const std::vector<engine::Vec3>& GetTerrain2D() const { return nodesTerrain2D; }
    // Stops the movement where it stands.
    void StopAction();

    void onStart() override;

    static void describe(engine::TypeBuilder<ReflectObjectController>& t);
};

}  // namespace game
