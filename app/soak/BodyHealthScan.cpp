/*
 * Walks the physics world's bodies and tests each pose and velocity for NaN or infinity. A broken
 * body goes into a set by its packed id, so repeated scans count it once, and the first few also
 * leave a readable example.
 */
#include "app/soak/BodyHealthScan.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody2D.h"

namespace app {
namespace {

bool finite(engine::Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

void BodyHealthScan::scan(engine::PhysicsSystem& physics, const std::string& context) {
    const engine::PhysicsWorld& world = physics.world();
    for (engine::BodyId id : world.bodyIds()) {
        ++checked_;
        const engine::BodyPose pose = world.pose(id);
        std::string broken;
        if (!finite(pose.position)) broken += " position";
        if (!std::isfinite(pose.angle)) broken += " angle";
        if (!finite(world.velocity(id))) broken += " velocity";
        if (!std::isfinite(world.angularVelocity(id))) broken += " spin";
        // The insert runs just for a broken body, and before the example limit, so bodies past the
        // tenth still count.
        if (broken.empty() || !seen_.insert(id.packed()).second) continue;
        if (examples_.size() >= kMaxExamples) continue;
        engine::RigidBody2D* body = physics.bodyComponent(id);
        std::string who = body ? body->gameObject().path() : "a body without an object";
        examples_.push_back(who + ":" + broken + " (" + context + ")");
    }
}

}  // namespace app
