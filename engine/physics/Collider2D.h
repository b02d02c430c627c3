#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/physics/ColliderDef.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {

template <typename T>
class TypeBuilder;
class PhysicsSystem;
class RigidBody2D;

// What every collider shape shares. A collider belongs to the nearest RigidBody2D on its
// object or above it; with none it gets a body of its own that stays where the object is
// (static, or kinematic for a trigger, so that it meets walls when it is moved by code).
// Its layer is the object's layer; the "ignore queries" layer keeps it out of queries.
//
// The fixtures exist while the component is live. Geometry in the object's own space: the
// object's scale (and that of the chain up to the body) stretches it. A shape Box2D could
// not take is refused with one log line naming the object; the collider then has no
// fixtures, and it is tried again when the object's scale or placement changes.
class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vec2 offset{};
    float friction = physics::kDefaultFriction;
    float restitution = physics::kDefaultRestitution;

    // The fields every shape has; shapes add their own after calling this.
    template <typename T>
    static void describeCommon(TypeBuilder<T>& t);

    void onEnable() override;
    void onDisable() override;

    ColliderId colliderId() const { return collider_; }
    bool isBuilt() const;
    // The body the collider is on: its RigidBody2D, or null for one of its own.
    RigidBody2D* attachedRigidBody() const;
    BodyId bodyId() const { return body_; }

    void setTrigger(bool trigger);
    void setOffset(Vec2 offset);
    void setMaterial(float friction, float restitution);
    // World bounding box of the fixtures; false while there are none.
    bool bounds(Vec2& min, Vec2& max) const;
    // World bounding box of every collider under root, inactive ones included; false when
    // none has fixtures.
    static bool boundsOf(const GameObject& root, Vec2& min, Vec2& max);
    // Builds the shape again after a change of its fields.
    void rebuild();

protected:
    // The shape in the collider's own space (shape kind, size, points...). Offset,
    // placement, trigger, layer and material are filled in by the base.
    virtual void fillShape(ColliderDef& def) const = 0;
    virtual const char* shapeName() const = 0;
    // False while there is nothing to build (an outline not given yet): no fixtures, and
    // nothing logged.
    virtual bool hasShape() const { return true; }

private:
    friend class PhysicsSystem;
    void build();
    void unbuild();
    bool makeDef(ColliderDef& def, const ColliderPose& pose) const;

    PhysicsSystem* system_ = nullptr;
    ColliderId collider_{};
    BodyId body_{};
    bool ownBody_ = false;
    bool live_ = false;
    bool waitingForBody_ = false;  // its RigidBody2D is not live yet
    bool refused_ = false;         // the last build was refused; retried on a new pose
    ColliderPose pose_{};          // in the body, as last built or tried
    // Transform::lastStamp() when the pose was last compared with the placement: while
    // nothing up the object's chain has changed since, the comparison would come out the
    // same and is skipped.
    uint64_t poseStamp_ = 0;
    bool poseChecked_ = false;
    Vec2 shownPosition_{};         // own body: the object's world pose as last synced
    float shownDegrees_ = 0.f;
    int layer_ = 0;
    std::string lastError_;
    int syncIndex_ = -1;
};

// Defined here so each shape's describe can call it; TypeBuilder is needed only there.
template <typename T>
void Collider2D::describeCommon(TypeBuilder<T>& t) {
    t.field("isTrigger", &Collider2D::isTrigger)
        .field("offset", &Collider2D::offset)
        .field("friction", &Collider2D::friction)
        .field("restitution", &Collider2D::restitution);
}

}  // namespace engine
