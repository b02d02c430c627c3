#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec2.h"
#include "engine/physics/BodyDef.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {

template <typename T>
class TypeBuilder;
class PhysicsSystem;
class PhysicsWorld;

// A rigid body for its object: the colliders on the object and on its descendants (those
// without a nearer body of their own) move with it. The body exists while the component
// is live; its transform is written back after every physics phase, interpolated between
// the last two steps, and moving the object by code moves (teleports) the body.
//
// Angles are degrees here, as on transforms; angular velocity in degrees per second.
// Settings made while the body does not exist are kept and used when it is made.
class RigidBody2D : public Component {
public:
    // Editor fields; change them at run time through the setters.
    BodyType bodyType = BodyType::Dynamic;  // files: 0 dynamic, 1 kinematic, 2 static
    float mass = physics::kDefaultMass;     // kg, whatever the shapes
    float gravityScale = 1.f;
    float linearDrag = physics::kDefaultLinearDrag;
    float angularDrag = physics::kDefaultAngularDrag;
    bool fixedRotation = false;
    bool continuous = false;                // swept collision against other moving bodies
    bool sleepingAllowed = true;

    static void describe(TypeBuilder<RigidBody2D>& t);

    void onEnable() override;
    void onDisable() override;

    BodyId bodyId() const { return body_; }
    bool hasBody() const;

    void setBodyType(BodyType type);
    BodyType getBodyType() const { return bodyType; }
    // A mass of 0 or below is refused with a log line, as by the world.
    void setMass(float kg);
    float getMass() const { return mass; }
    void setGravityScale(float scale);
    void setLinearDrag(float drag);
    void setAngularDrag(float drag);
    void setFixedRotation(bool fixed);

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void setAngularVelocity(float degreesPerSecond);

    // Forces act during the next physics step only (see PhysicsWorld::addForce); they wake
    // the body and do nothing on static and kinematic bodies, or with no body yet.
    void addForce(Vec2 force);
    void addForceAtPosition(Vec2 force, Vec2 worldPoint);
    void addTorque(float torque);

    // Where the simulation has the body (not interpolated); the object's transform shows
    // it interpolated.
    Vec2 position() const;
    float rotation() const;  // degrees
    Vec2 worldCenterOfMass() const;
    bool isAwake() const;
    void wakeUp();
    void sleep();

    // Makes the body now if the component is live and it does not exist yet (a collider
    // or joint below may need it before this component's own onEnable has run).
    void ensureBody();

private:
    friend class PhysicsSystem;
    PhysicsSystem* system_ = nullptr;
    BodyId body_{};
    // The world pose last written to (or read from) the transform, to tell moves by code
    // from the body's own motion.
    Vec2 shownPosition_{};
    float shownDegrees_ = 0.f;
    Affine2 frame_{};     // the object's world matrix as read in this physics phase
    uint64_t syncStamp_ = 0;  // Transform::lastStamp() when frame_ was last read or written
    int syncIndex_ = -1;  // place in the system's list
    int depth_ = 0;       // parents above the object, for writing parents before children
};

}  // namespace engine
