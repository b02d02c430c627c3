#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/physics/JointDef.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/physics/RigidBody2D.h"

namespace engine {

template <typename T>
class TypeBuilder;
class PhysicsSystem;

// What the joint kinds share. A joint sits on an object with a RigidBody2D and joins that
// body to connectedBody, or to the world when it has none. Anchors are in each object's
// own space (scaled); with autoConfigureConnectedAnchor the connected anchor is worked
// out where the anchor is when the joint is made, so joining never yanks.
//
// Disabling the component releases the bodies; enabling it joins them again at the same
// anchors (pulling them back together). The joint is made once both bodies exist: a
// connected body further down a template is waited for. If the connected body goes, the
// joint holds nothing until it is connected again.
class Joint2D : public Component {
public:
    Ref<RigidBody2D> connectedBody;
    Vec2 anchor{};
    Vec2 connectedAnchor{};
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;  // may the two joined bodies collide

    template <typename T>
    static void describeCommon(TypeBuilder<T>& t);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    JointId jointId() const { return joint_; }
    // The Box2D joint exists and holds its bodies.
    bool isJoined() const;
    // Joins to another body now (null: to the world where the anchor is).
    void setConnectedBody(RigidBody2D* body);
    RigidBody2D* getConnectedBody() const { return connectedBody.get(); }

protected:
    explicit Joint2D(bool autoAnchor) : autoConfigureConnectedAnchor(autoAnchor) {}
    // Kind and kind-specific settings.
    virtual void fillJoint(JointDef& def) const = 0;
    virtual const char* jointName() const = 0;

private:
    friend class PhysicsSystem;
    // Makes the joint when both bodies exist; true once made.
    bool tryBuild();
    void drop();

    PhysicsSystem* system_ = nullptr;
    JointId joint_{};
    BodyId builtConnected_{};  // the connected body the joint was made with
    Vec2 builtScale_{1.f, 1.f};
    // The transform the scale was last read from (its body's object, or this one) and
    // Transform::lastStamp() then: while nothing up that chain changes, the scale stands.
    const Transform* scaleFrom_ = nullptr;
    uint64_t scaleStamp_ = 0;
    bool complained_ = false;
    int syncIndex_ = -1;
};

template <typename T>
void Joint2D::describeCommon(TypeBuilder<T>& t) {
    t.field("connectedBody", &Joint2D::connectedBody)
        .field("anchor", &Joint2D::anchor)
        .field("connectedAnchor", &Joint2D::connectedAnchor)
        .field("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor)
        .field("enableCollision", &Joint2D::enableCollision);
}

}  // namespace engine
