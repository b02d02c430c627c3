/*
 * Wraps a Box2D world behind generation-checked ids, so callers never hold Box2D pointers. advance
 * turns frame time into fixed steps; a step runs Box2D, records each moving body's pose, gathers
 * contact results and then hands them to the listener. While notices go out, removals are only
 * queued, and flushPending carries them out afterwards. Bodies keep lists of their colliders and
 * joints, and changes to a collider's fixtures also update the body's mass and the list of still
 * sensors. Queries gather fixtures by bounding box, filter them by layer, then test the exact
 * shapes.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_distance_joint.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_weld_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/ColliderShapeBuilder.h"
#include "engine/physics/FixtureQueries.h"

namespace engine {

namespace {

// Far beyond any level. Larger values would make Box2D's bounding boxes overflow.
constexpr float kMaxCoordinate = 1e6f;

// The bound is strict, so 1e6 itself is refused, as are NaN and infinity. Besides positions, it
// limits velocities, forces, masses, angles and joint numbers.
bool usable(float v) { return std::isfinite(v) && std::fabs(v) < kMaxCoordinate; }
bool usable(Vec2 v) { return usable(v.x) && usable(v.y); }

void warn(const std::string& text) { Log::line("physics: " + text); }

std::string describe(Vec2 v) {
    std::ostringstream out;
    out << '(' << v.x << ", " << v.y << ')';
    return out.str();
}

// The switch has no default, so a value outside the enum falls through to dynamic. createBody and
// setBodyType check with validType first and log instead of relying on that.
b2BodyType toB2(BodyType t) {
    switch (t) {
        case BodyType::Static: return b2_staticBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Dynamic: break;
    }
    return b2_dynamicBody;
}

BodyType fromB2(b2BodyType t) {
    switch (t) {
        case b2_staticBody: return BodyType::Static;
        case b2_kinematicBody: return BodyType::Kinematic;
        case b2_dynamicBody: break;
    }
    return BodyType::Dynamic;
}

// An enum class variable can hold a number that matches none of its names, for example after a
// cast from loaded data, so the three values are compared one by one.
bool validType(BodyType t) {
    return t == BodyType::Static || t == BodyType::Kinematic || t == BodyType::Dynamic;
}

// Fills *error when the caller wants to log with its own context, else logs.
void report(std::string* error, const std::string& label, const std::string& why) {
    if (error) {
        *error = why;
        return;
    }
    warn((label.empty() ? std::string("collider") : "collider " + label) + " refused: " + why);
}

// Collects fixtures whose broad phase box meets the queried one. It appends to a vector it does
// not own, and that vector must outlive the query.
class FixtureGather final : public b2QueryCallback {
public:
    explicit FixtureGather(std::vector<b2Fixture*>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        out_.push_back(fixture);
        // Returning true tells Box2D to go on; false would end the query at the first fixture.
        return true;
    }

private:
    std::vector<b2Fixture*>& out_;
};

// collidersOf returns a reference, so its answer for a missing body needs an object that outlives
// the call.
const std::vector<ColliderId> kNoColliders;

}  // namespace

PhysicsWorld::PhysicsWorld() {
    world_ = std::make_unique<b2World>(toB2(physics::kDefaultGravity));
    // The collector is called back inside Box2D's step, when bodies and fixtures may not be made
    // or destroyed. It therefore feeds results_, and deliver calls the listener once the step is
    // over.
    world_->SetContactListener(&collector_);
    world_->SetAllowSleeping(true);
}

PhysicsWorld::~PhysicsWorld() {
    // The world goes first: its fixtures point at nothing of ours, and Box2D calls no
    // listener while it frees them.
    world_.reset();
}

// --- Lookups ---------------------------------------------------------------------------

PhysicsWorld::BodyRecord* PhysicsWorld::body(BodyId id, const char* what) {
    BodyRecord* r = bodies_.get(id);
    if (!r && what) warn(std::string(what) + ": no such body (destroyed or never made)");
    return r;
}
const PhysicsWorld::BodyRecord* PhysicsWorld::body(BodyId id, const char* what) const {
    const BodyRecord* r = bodies_.get(id);
    if (!r && what) warn(std::string(what) + ": no such body (destroyed or never made)");
    return r;
}
PhysicsWorld::ColliderRecord* PhysicsWorld::collider(ColliderId id, const char* what) {
    ColliderRecord* r = colliders_.get(id);
    if (!r && what) warn(std::string(what) + ": no such collider (removed or never made)");
    return r;
}
const PhysicsWorld::ColliderRecord* PhysicsWorld::collider(ColliderId id, const char* what) const {
    const ColliderRecord* r = colliders_.get(id);
    if (!r && what) warn(std::string(what) + ": no such collider (removed or never made)");
    return r;
}
PhysicsWorld::JointRecord* PhysicsWorld::joint(JointId id, const char* what) {
    JointRecord* r = joints_.get(id);
    if (!r && what) warn(std::string(what) + ": no such joint (destroyed or never made)");
    return r;
}
const PhysicsWorld::JointRecord* PhysicsWorld::joint(JointId id, const char* what) const {
    const JointRecord* r = joints_.get(id);
    if (!r && what) warn(std::string(what) + ": no such joint (destroyed or never made)");
    return r;
}

// Stands for the world when a joint has no connected body. It is made on first need at the origin
// with no turn, so its local coordinates equal world coordinates. It has no BodyRecord, so it does
// not appear in bodyIds.
b2Body* PhysicsWorld::ground() {
    if (!ground_) {
        b2BodyDef bd;
        bd.type = b2_staticBody;
        ground_ = world_->CreateBody(&bd);
    }
    return ground_;
}

// --- Time ------------------------------------------------------------------------------

int PhysicsWorld::advance(float scaledDt) {
    if (!(scaledDt > 0.f) || !std::isfinite(scaledDt)) return 0;  // paused, NaN or negative
    // A listener called from deliver could call back in here. Refusing it keeps a nested step from
    // overwriting results_ while deliver is looping over them.
    if (stepping_ || delivering_) {
        warn("advance called while a step's notices are delivered; ignored");
        return 0;
    }
    const double h = physics::kFixedStep;
    accumulator_ += scaledDt;
    int steps = 0;
    // The small tolerance keeps 0.02 s made of rounded frame times a whole step.
    while (accumulator_ + 1e-7 >= h) {
        // Reached only when another whole step is still due after the maximum. Dropping the rest
        // stops a slow frame from asking for ever more steps in the frames after it.
        if (steps == physics::kMaxStepsPerAdvance) {
            std::ostringstream out;
            out << "frame too long: " << accumulator_ << " s of physics time dropped after " << steps
                << " steps";
            warn(out.str());
            accumulator_ = 0.0;
            break;
        }
        step();
        accumulator_ -= h;
        ++steps;
    }
    // The tolerance lets a step run slightly early, which can leave a remainder such as -1e-8. It
    // is lifted to zero so the saved time is never negative.
    if (accumulator_ < 0.0) accumulator_ = 0.0;
    return steps;
}

// The share of a step that has been saved but not simulated: 0.005 s left of a 0.02 s step gives
// about 0.25, a pose a quarter of the way from the previous step to the current one.
float PhysicsWorld::interpolationAlpha() const {
    const double a = accumulator_ / physics::kFixedStep;
    return static_cast<float>(std::clamp(a, 0.0, 1.0));
}

void PhysicsWorld::step() {
    if (stepping_ || delivering_) {
        warn("step called while a step's notices are delivered; ignored");
        return;
    }
    stepping_ = true;
    world_->Step(physics::kFixedStep, physics::kVelocityIterations, physics::kPositionIterations);
    ++stepCount_;
    // The order matters: the still trigger search needs the positions Box2D has just produced, and
    // it must mark its pairs before collect turns the collector's state into this step's results.
    recordPosesAndStillTriggers();
    results_.clear();
    collector_.collect(stepCount_, results_);
    // Cleared before deliver, which sets delivering_ instead. By then Box2D has left its step, so
    // hooks may create bodies and colliders at once.
    stepping_ = false;
    deliver();
}

void PhysicsWorld::setGravity(Vec2 g) {
    if (!usable(g)) {
        warn("setGravity: " + describe(g) + " is not a usable vector; kept");
        return;
    }
    world_->SetGravity(toB2(g));
}

Vec2 PhysicsWorld::gravity() const { return toVec(world_->GetGravity()); }

// Shifts each non-static body's pose by one step for interpolation and, on the same walk, looks
// for triggers that Box2D does not pair itself.
void PhysicsWorld::recordPosesAndStillTriggers() {
    const bool stillTriggers = !stillSensors_.empty();
    // The boxes are computed once per step, after all bodies have moved, and then shared by the
    // kinematic bodies queried below.
    if (stillTriggers) boxStillSensors();
    for (uint32_t i = 0, n = bodies_.slotCount(); i < n; ++i) {
        if (!bodies_.liveAt(i)) continue;
        BodyRecord& rec = bodies_.at(i);
        b2Body* b = rec.body;
        const b2BodyType type = b->GetType();
        // Static bodies move only through setTransform, which sets both poses.
        if (type == b2_staticBody) continue;
        // Sleeping bodies are shifted too. Their previous pose then catches up with the current
        // one and interpolation comes to rest, instead of replaying the last movement.
        rec.previous = rec.current;
        rec.current = BodyPose{toVec(b->GetPosition()), b->GetAngle()};
        if (stillTriggers && type == b2_kinematicBody && b->IsAwake() && b->IsEnabled()) queryStillTriggers(b);
    }
}

// Box2D never pairs two non-dynamic bodies, yet a trigger moved by code must still meet
// walls and static zones: overlaps between an awake kinematic body's fixtures and other
// non-dynamic fixtures, one of the two a sensor, are found here once per step.
void PhysicsWorld::queryStillTriggers(b2Body* kinematic) {
    const b2Transform& xf = kinematic->GetTransform();
    for (b2Fixture* f = kinematic->GetFixtureList(); f; f = f->GetNext()) {
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, xf, child);
            // A solid fixture pairs only with a still sensor; with none near, the query
            // below would find nothing to mark.
            if (!f->IsSensor() && !nearStillSensor(kinematic, toVec(box.lowerBound), toVec(box.upperBound))) continue;
            // candidates_ is a scratch buffer shared with the public queries, so its contents last
            // only until the next search.
            candidates_.clear();
            FixtureGather gather(candidates_);
            world_->QueryAABB(&gather, box);
            for (b2Fixture* g : candidates_) {
                b2Body* other = g->GetBody();
                // Pairs with a dynamic body are left to Box2D's own contacts, and fixtures of the
                // same body do not count as meeting.
                if (other == kinematic || other->GetType() == b2_dynamicBody) continue;
                if (!f->IsSensor() && !g->IsSensor()) continue;
                // The bounding boxes in the query are enlarged by Box2D, so the exact shapes
                // decide. Child 0 is the whole of g, since buildFixtures makes only polygons,
                // circles and single edges. Two awake kinematic bodies find the same pair once
                // from each side.
                if (b2TestOverlap(f->GetShape(), child, g->GetShape(), 0, xf, other->GetTransform()))
                    collector_.markQueryTouch(f, g, stepCount_);
            }
        }
    }
}

void PhysicsWorld::boxStillSensors() {
    stillSensorBoxes_.clear();
    for (const b2Fixture* f : stillSensors_) {
        const b2Body* b = f->GetBody();
        if (!b->IsEnabled()) continue;  // out of the broad phase: no query meets it
        const b2Shape* shape = f->GetShape();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB box;
            shape->ComputeAABB(&box, b->GetTransform(), child);
            stillSensorBoxes_.push_back({b, toVec(box.lowerBound), toVec(box.upperBound)});
        }
    }
}

// A cheap test that spares solid fixtures of moving kinematic bodies a tree query. Sensors on the
// body itself are passed over, as they could not form a pair with it. Boxes that merely touch
// count as near.
bool PhysicsWorld::nearStillSensor(const b2Body* kinematic, Vec2 min, Vec2 max) const {
    // Box2D counts shapes closer than about 1e-6 as overlapping; the margin keeps every
    // such pair well inside the test.
    constexpr float kMargin = 1e-3f;
    for (const StillSensorBox& s : stillSensorBoxes_) {
        if (s.body == kinematic) continue;
        if (min.x - kMargin <= s.max.x && s.min.x <= max.x + kMargin && min.y - kMargin <= s.max.y &&
            s.min.y <= max.y + kMargin)
            return true;
    }
    return false;
}

// Turns this step's results into notices and sends them in order. destroyBody, removeCollider and
// destroyJoint only queue while delivering_ is set, so records and Box2D bodies named by later
// results still exist when their turn comes.
void PhysicsWorld::deliver() {
    delivering_ = true;
    for (const ContactCollector::Result& r : results_) {
        // Looked at again for each result, because a hook may take the listener away during the
        // loop.
        if (!listener_) break;
        const ColliderRecord* ca = colliders_.get(r.a);
        const ColliderRecord* cb = colliders_.get(r.b);
        if (!ca || !cb) continue;
        // Read from the records at delivery time, so a trigger flag changed by an earlier hook in
        // this step already decides the kind of later notices.
        const bool trigger = ca->def.isTrigger || cb->def.isTrigger;
        ContactNotice n;
        if (trigger) n.kind = r.begin ? NoticeKind::TriggerBegin : NoticeKind::TriggerStay;
        else n.kind = r.begin ? NoticeKind::ContactBegin : NoticeKind::ContactStay;
        n.colliderA = r.a;
        n.colliderB = r.b;
        n.bodyA = ca->body;
        n.bodyB = cb->body;
        n.colliderOwnerA = ca->def.owner;
        n.colliderOwnerB = cb->def.owner;
        if (const BodyRecord* ba = bodies_.get(ca->body)) n.bodyOwnerA = ba->owner;
        if (const BodyRecord* bb = bodies_.get(cb->body)) n.bodyOwnerB = bb->owner;
        if (trigger) {
            Vec2 minA, maxA, minB, maxB;
            // A sensor pair has no contact point, so the centre of the overlap of both boxes is
            // used. With x ranges 0..2 and 1..5, lo is 1, hi is 2 and the point lies at 1.5. If
            // either collider has lost its fixtures, the point keeps its default.
            if (colliderBounds(r.a, minA, maxA) && colliderBounds(r.b, minB, maxB)) {
                const Vec2 lo{std::max(minA.x, minB.x), std::max(minA.y, minB.y)};
                const Vec2 hi{std::min(maxA.x, maxB.x), std::min(maxA.y, maxB.y)};
                n.point = (lo + hi) * 0.5f;
            }
        } else {
            n.normal = r.normal;
            n.point = r.point;
            n.normalImpulse = r.normalImpulse;
        }
        // Velocity of B as seen from A: A at (3, 0) and B at (1, 0) give (-2, 0). The recorded
        // approach velocity is preferred because the bodies' present velocities have already been
        // changed by the solver during the step.
        n.relativeVelocity = r.hasApproachVelocity
                                 ? r.approachVelocity
                                 : toVec(r.bodyB->GetLinearVelocity() - r.bodyA->GetLinearVelocity());
        listener_->onNotice(n);
    }
    // Must be cleared before the queued removals run. onStepEnd comes after both, so it sees the
    // world without the removed objects, and removals it asks for happen at once.
    delivering_ = false;
    flushPending();
    if (listener_) listener_->onStepEnd();
}

// Carries out the removals asked for by hooks. Each list is moved out before it is walked, and the
// functions called return quietly when a record has already gone.
void PhysicsWorld::flushPending() {
    // Joints and colliders first: a body's removal takes its own along anyway.
    auto joints = std::move(pendingJoints_);
    pendingJoints_.clear();
    for (JointId id : joints) destroyJointNow(id);
    auto colliders = std::move(pendingColliders_);
    pendingColliders_.clear();
    for (ColliderId id : colliders) removeColliderNow(id);
    auto bodies = std::move(pendingBodies_);
    pendingBodies_.clear();
    for (BodyId id : bodies) destroyBodyNow(id);
}

// --- Bodies ----------------------------------------------------------------------------

BodyId PhysicsWorld::createBody(const BodyDef& inDef) {
    BodyDef def = inDef;
    if (!validType(def.type)) {
        warn("createBody: unknown body type " + std::to_string(int(def.type)) + "; made dynamic");
        def.type = BodyType::Dynamic;
    }
    if (!usable(def.position) || !usable(def.angle)) {
        warn("createBody: position " + describe(def.position) + " or angle " + std::to_string(def.angle) +
             " is not usable; placed at the origin");
        def.position = {};
        def.angle = 0.f;
    }
    if (!usable(def.velocity) || !usable(def.angularVelocity)) {
        warn("createBody: velocity " + describe(def.velocity) + " is not usable; at rest");
        def.velocity = {};
        def.angularVelocity = 0.f;
    }
    // Written as a negated comparison so that NaN fails it as well as zero and negative masses.
    if (!(def.mass > 0.f) || !usable(def.mass)) {
        warn("createBody: mass " + std::to_string(def.mass) + " is not a positive number; 1 used");
        def.mass = physics::kDefaultMass;
    }
    if (!usable(def.gravityScale)) def.gravityScale = 1.f;
    if (!usable(def.linearDrag) || def.linearDrag < 0.f) def.linearDrag = physics::kDefaultLinearDrag;
    if (!usable(def.angularDrag) || def.angularDrag < 0.f) def.angularDrag = physics::kDefaultAngularDrag;

    // The record comes first because its id has to be in the Box2D definition's user data before
    // the body is created.
    const BodyId id = bodies_.add(BodyRecord{});
    BodyRecord& rec = *bodies_.get(id);
    b2BodyDef bd;
    bd.type = toB2(def.type);
    bd.position = toB2(def.position);
    bd.angle = def.angle;
    bd.linearVelocity = toB2(def.velocity);
    bd.angularVelocity = def.angularVelocity;
    bd.linearDamping = def.linearDrag;
    bd.angularDamping = def.angularDrag;
    bd.allowSleep = def.sleepingAllowed;
    bd.awake = def.awake;
    bd.fixedRotation = def.fixedRotation;
    bd.bullet = def.bullet;
    bd.enabled = def.enabled;
    bd.gravityScale = def.gravityScale;
    bd.userData.pointer = static_cast<uintptr_t>(id.packed());
    rec.body = world_->CreateBody(&bd);
    rec.owner = def.owner;
    rec.mass = def.mass;
    // Both poses start out equal, so the first interpolated frame shows the body in place and not
    // sliding in from the origin.
    rec.current = rec.previous = BodyPose{def.position, def.angle};
    // There are no colliders yet, so a dynamic body gets its mass but no moment of inertia;
    // torques cannot turn it until a solid collider is added.
    applyConfiguredMass(rec);
    ++bodyCount_;
    return id;
}

// Removes the body with its colliders and its own joints. During delivery the record is only
// marked: queries stop reporting its colliders and new colliders are refused, while the Box2D body
// lives until flushPending. The mark also keeps an id from being queued twice.
void PhysicsWorld::destroyBody(BodyId id) {
    BodyRecord* rec = bodies_.get(id);
    if (!rec || rec->pendingDestroy) return;
    if (delivering_) {
        rec->pendingDestroy = true;
        pendingBodies_.push_back(id);
        return;
    }
    destroyBodyNow(id);
}

void PhysicsWorld::destroyBodyNow(BodyId id) {
    BodyRecord* rec = bodies_.get(id);
    if (!rec) return;
    // Makes applyConfiguredMass return early, so the mass is not worked out again for each
    // collider taken off below.
    rec->dying = true;
    // Copied because destroyJointNow and unlinkJoint erase from the record's own list while the
    // loop runs. The collider list is copied further down for the same reason.
    const std::vector<JointId> joints = rec->joints;
    for (JointId j : joints) {
        JointRecord* jr = joints_.get(j);
        if (!jr) continue;
        if (jr->def.body == id) {
            destroyJointNow(j);
        } else {
            // The joint belongs to the other body: it stays, holding nothing, until it is
            // connected again.
            dropJoint(*jr);
            unlinkJoint(j, id);
            jr->def.connectedBody = {};
            jr->detached = true;
            jr->resolved = false;
        }
    }
    const std::vector<ColliderId> colliders = bodies_.get(id)->colliders;
    for (ColliderId c : colliders) removeColliderNow(c);
    rec = bodies_.get(id);
    // Box2D would itself free any joint or fixture still attached, leaving our records with
    // dangling pointers. That is why all of them are taken off before this call.
    world_->DestroyBody(rec->body);
    bodies_.remove(id);
    --bodyCount_;
}

// Gives the body its configured mass, with the centre and inertia of its solid shapes spread
// evenly over their area. Disabled colliders have no fixtures and triggers have an empty mass
// part, so neither counts. It must run again after anything that changes the fixtures, the body
// type or fixed rotation, since Box2D then resets the mass from zero-density shapes.
void PhysicsWorld::applyConfiguredMass(BodyRecord& rec) {
    b2Body* b = rec.body;
    if (b->GetType() != b2_dynamicBody || rec.dying) return;
    ShapeMass total;
    for (ColliderId c : rec.colliders)
        if (const ColliderRecord* cr = colliders_.get(c))
            if (!cr->fixtures.empty()) total = ShapeMass::combine(total, cr->massPart);
    b2MassData md;
    md.mass = rec.mass;
    md.center.SetZero();
    // Stays zero when there is no solid shape. Box2D then treats the body as one that torques and
    // off-centre hits cannot turn.
    md.I = 0.f;
    if (!total.empty()) {
        md.center.Set(static_cast<float>(total.cx), static_cast<float>(total.cy));
        // The shapes' inertia is for density 1, so it is scaled by mass over area. A 2 by 2 square
        // has area 4 and inertia about 2.667; with mass 2 that gives about 1.333. If its centre
        // sits at (3, 0), shift is 18 and md.I becomes about 19.333.
        const double centreInertia = total.inertia * (rec.mass / total.area);
        if (centreInertia > 0.0 && std::isfinite(centreInertia)) {
            // Box2D wants the moment about the body origin and subtracts mass * |centre|²
            // again in float, asserting that the rest is positive; keep that rest clear of
            // rounding for shapes that sit far from the origin.
            const float shift = rec.mass * b2Dot(md.center, md.center);
            // For mass 1 centred 1000 units away, shift is 1e6 and a tiny centre inertia of 0.01
            // would vanish in float. The lower bound raises rest to about 1, which survives the
            // subtraction.
            const float rest = std::max(static_cast<float>(centreInertia), shift * 1e-6f + 1e-12f);
            md.I = shift + rest;
            if (!(md.I - shift > 0.f)) md.I = std::nextafter(shift, FLT_MAX) + rest;
        }
    }
    b->SetMassData(&md);
}

// A missing body reads as static; the other getters likewise answer with zero, false or an empty
// value after logging.
BodyType PhysicsWorld::bodyType(BodyId id) const {
    const BodyRecord* r = body(id, "bodyType");
    return r ? fromB2(r->body->GetType()) : BodyType::Static;
}

void PhysicsWorld::setBodyType(BodyId id, BodyType type) {
    BodyRecord* r = body(id, "setBodyType");
    if (!r) return;
    if (!validType(type)) {
        warn("setBodyType: unknown body type " + std::to_string(int(type)) + "; kept");
        return;
    }
    // Tracking depends on the body's type at the moment of the call, so sensors are taken off the
    // list under the old type and put back under the new one. Going from kinematic to dynamic, the
    // first loop removes them and the second adds none.
    if (r->body->GetType() == toB2(type)) return;
    for (ColliderId c : r->colliders)
        if (const ColliderRecord* cr = colliders_.get(c)) trackStillSensors(*cr, -1);
    // Box2D works the mass out again from the shapes here; ours is applied after it.
    r->body->SetType(toB2(type));
    for (ColliderId c : r->colliders)
        if (const ColliderRecord* cr = colliders_.get(c)) trackStillSensors(*cr, +1);
    applyConfiguredMass(*r);
}

float PhysicsWorld::mass(BodyId id) const {
    const BodyRecord* r = body(id, "mass");
    return r ? r->mass : 0.f;
}

// Changes the total mass and keeps its distribution: inertia is scaled along with it in
// applyConfiguredMass, so doubling the mass doubles the resistance to turning.
void PhysicsWorld::setMass(BodyId id, float kg) {
    BodyRecord* r = body(id, "setMass");
    if (!r) return;
    if (!(kg > 0.f) || !usable(kg)) {
        warn("setMass: " + std::to_string(kg) + " is not a positive mass; kept " + std::to_string(r->mass));
        return;
    }
    r->mass = kg;
    applyConfiguredMass(*r);
}

// Box2D reports the moment about the body origin, and this moves it back to the centre of mass. In
// the example at applyConfiguredMass, 19.333 - 2 * 9 gives about 1.333 again.
float PhysicsWorld::inertia(BodyId id) const {
    const BodyRecord* r = body(id, "inertia");
    if (!r) return 0.f;
    const b2Body* b = r->body;
    const b2Vec2 c = b->GetLocalCenter();
    return b->GetInertia() - b->GetMass() * b2Dot(c, c);
}

float PhysicsWorld::gravityScale(BodyId id) const {
    const BodyRecord* r = body(id, "gravityScale");
    return r ? r->body->GetGravityScale() : 0.f;
}

void PhysicsWorld::setGravityScale(BodyId id, float scale) {
    BodyRecord* r = body(id, "setGravityScale");
    if (!r) return;
    if (!usable(scale)) {
        warn("setGravityScale: " + std::to_string(scale) + " is not usable; kept");
        return;
    }
    r->body->SetGravityScale(scale);
    // A body asleep in mid-air would otherwise stay there.
    if (r->body->GetType() == b2_dynamicBody) r->body->SetAwake(true);
}

float PhysicsWorld::linearDrag(BodyId id) const {
    const BodyRecord* r = body(id, "linearDrag");
    return r ? r->body->GetLinearDamping() : 0.f;
}

void PhysicsWorld::setLinearDrag(BodyId id, float drag) {
    BodyRecord* r = body(id, "setLinearDrag");
    if (!r) return;
    if (!usable(drag) || drag < 0.f) {
        warn("setLinearDrag: " + std::to_string(drag) + " is not a drag; kept");
        return;
    }
    r->body->SetLinearDamping(drag);
}

float PhysicsWorld::angularDrag(BodyId id) const {
    const BodyRecord* r = body(id, "angularDrag");
    return r ? r->body->GetAngularDamping() : 0.f;
}

void PhysicsWorld::setAngularDrag(BodyId id, float drag) {
    BodyRecord* r = body(id, "setAngularDrag");
    if (!r) return;
    if (!usable(drag) || drag < 0.f) {
        warn("setAngularDrag: " + std::to_string(drag) + " is not a drag; kept");
        return;
    }
    r->body->SetAngularDamping(drag);
}

Vec2 PhysicsWorld::velocity(BodyId id) const {
    const BodyRecord* r = body(id, "velocity");
    return r ? toVec(r->body->GetLinearVelocity()) : Vec2{};
}

void PhysicsWorld::setVelocity(BodyId id, Vec2 v) {
    BodyRecord* r = body(id, "setVelocity");
    if (!r) return;
    if (!usable(v)) {
        warn("setVelocity: " + describe(v) + " is not usable; kept");
        return;
    }
    r->body->SetLinearVelocity(toB2(v));
}

float PhysicsWorld::angularVelocity(BodyId id) const {
    const BodyRecord* r = body(id, "angularVelocity");
    return r ? r->body->GetAngularVelocity() : 0.f;
}

void PhysicsWorld::setAngularVelocity(BodyId id, float w) {
    BodyRecord* r = body(id, "setAngularVelocity");
    if (!r) return;
    if (!usable(w)) {
        warn("setAngularVelocity: " + std::to_string(w) + " is not usable; kept");
        return;
    }
    r->body->SetAngularVelocity(w);
}

void PhysicsWorld::addForce(BodyId id, Vec2 force) {
    BodyRecord* r = body(id, "addForce");
    if (!r) return;
    if (!usable(force)) {
        warn("addForce: " + describe(force) + " is not usable; ignored");
        return;
    }
    // Box2D ignores forces on static and kinematic bodies and clears them after each step.
    r->body->ApplyForceToCenter(toB2(force), true);
}

void PhysicsWorld::addForceAtPoint(BodyId id, Vec2 force, Vec2 worldPoint) {
    BodyRecord* r = body(id, "addForceAtPoint");
    if (!r) return;
    if (!usable(force) || !usable(worldPoint)) {
        warn("addForceAtPoint: force " + describe(force) + " at " + describe(worldPoint) +
             " is not usable; ignored");
        return;
    }
    r->body->ApplyForce(toB2(force), toB2(worldPoint), true);
}

void PhysicsWorld::addTorque(BodyId id, float torque) {
    BodyRecord* r = body(id, "addTorque");
    if (!r) return;
    if (!usable(torque)) {
        warn("addTorque: " + std::to_string(torque) + " is not usable; ignored");
        return;
    }
    r->body->ApplyTorque(torque, true);
}

// Goes by slot, so the order is that of the slots and not of creation once slots have been reused.
std::vector<BodyId> PhysicsWorld::bodyIds() const {
    std::vector<BodyId> ids;
    ids.reserve(bodyCount_);
    for (uint32_t i = 0; i < bodies_.slotCount(); ++i)
        if (bodies_.liveAt(i)) ids.push_back(bodies_.idAt(i));
    return ids;
}

// Reads the live Box2D pose, the result of the last step or teleport. For drawing between steps,
// interpolated blends the recorded poses instead.
BodyPose PhysicsWorld::pose(BodyId id) const {
    const BodyRecord* r = body(id, "pose");
    if (!r) return {};
    return BodyPose{toVec(r->body->GetPosition()), r->body->GetAngle()};
}

Vec2 PhysicsWorld::worldCenterOfMass(BodyId id) const {
    const BodyRecord* r = body(id, "worldCenterOfMass");
    return r ? toVec(r->body->GetWorldCenter()) : Vec2{};
}

void PhysicsWorld::setTransform(BodyId id, Vec2 position, float angleRadians) {
    BodyRecord* r = body(id, "setTransform");
    if (!r) return;
    if (!usable(position) || !usable(angleRadians)) {
        warn("setTransform: position " + describe(position) + " or angle " + std::to_string(angleRadians) +
             " is not usable; kept");
        return;
    }
    // Teleports the body without sweeping through what lies between. Setting both recorded poses
    // keeps interpolation from drawing a slide from the old place to the new one.
    r->body->SetTransform(toB2(position), angleRadians);
    // A sleeping body moved into free air or onto a trigger has to wake, or it would hang there
    // without being simulated.
    if (r->body->GetType() != b2_staticBody) r->body->SetAwake(true);
    r->previous = r->current = BodyPose{position, angleRadians};
}

// Blends the last two recorded poses. The negated comparison sends NaN to 0, the previous pose.
// Angles are blended as plain numbers, which works because Box2D does not wrap them: 6.2 to 6.4 at
// 0.5 gives 6.3, not a turn the long way round.
BodyPose PhysicsWorld::interpolated(BodyId id, float alpha) const {
    const BodyRecord* r = body(id, "interpolated");
    if (!r) return {};
    if (!(alpha >= 0.f)) alpha = 0.f;
    if (alpha > 1.f) alpha = 1.f;
    return BodyPose{Vec2::lerp(r->previous.position, r->current.position, alpha),
                    r->previous.angle + (r->current.angle - r->previous.angle) * alpha};
}

// Like interpolated, but quiet for a missing body, and false for static ones, which no step moves.
// out is left as it was when the answer is false.
bool PhysicsWorld::interpolatedIfMovable(BodyId id, float alpha, BodyPose& out) const {
    const BodyRecord* r = bodies_.get(id);
    if (!r || r->body->GetType() == b2_staticBody) return false;
    if (!(alpha >= 0.f)) alpha = 0.f;
    if (alpha > 1.f) alpha = 1.f;
    out = BodyPose{Vec2::lerp(r->previous.position, r->current.position, alpha),
                   r->previous.angle + (r->current.angle - r->previous.angle) * alpha};
    return true;
}

bool PhysicsWorld::isAwake(BodyId id) const {
    const BodyRecord* r = body(id, "isAwake");
    return r && r->body->IsAwake();
}

void PhysicsWorld::setAwake(BodyId id, bool awake) {
    if (BodyRecord* r = body(id, "setAwake")) {
        if (r->body->GetType() != b2_staticBody) r->body->SetAwake(awake);
    }
}

void PhysicsWorld::setSleepingAllowed(BodyId id, bool allowed) {
    if (BodyRecord* r = body(id, "setSleepingAllowed")) r->body->SetSleepingAllowed(allowed);
}

bool PhysicsWorld::fixedRotation(BodyId id) const {
    const BodyRecord* r = body(id, "fixedRotation");
    return r && r->body->IsFixedRotation();
}

void PhysicsWorld::setFixedRotation(BodyId id, bool fixed) {
    BodyRecord* r = body(id, "setFixedRotation");
    if (!r || r->body->IsFixedRotation() == fixed) return;
    r->body->SetFixedRotation(fixed);  // Box2D resets the mass here too
    applyConfiguredMass(*r);
}

void PhysicsWorld::setBullet(BodyId id, bool bullet) {
    if (BodyRecord* r = body(id, "setBullet")) r->body->SetBullet(bullet);
}

bool PhysicsWorld::isBodyEnabled(BodyId id) const {
    const BodyRecord* r = body(id, "isBodyEnabled");
    return r && r->body->IsEnabled();
}

// A disabled body keeps its fixtures, colliders and records but leaves the broad phase, so it
// neither collides nor turns up in queries until it is enabled again.
void PhysicsWorld::setBodyEnabled(BodyId id, bool enabled) {
    if (BodyRecord* r = body(id, "setBodyEnabled")) r->body->SetEnabled(enabled);
}

uint64_t PhysicsWorld::bodyOwner(BodyId id) const {
    const BodyRecord* r = body(id, "bodyOwner");
    return r ? r->owner : 0;
}

void PhysicsWorld::setBodyOwner(BodyId id, uint64_t owner) {
    if (BodyRecord* r = body(id, "setBodyOwner")) r->owner = owner;
}

// This is the live list, not a copy. Adding or removing a collider of the body changes it, so copy
// it before looping if the loop does either.
const std::vector<ColliderId>& PhysicsWorld::collidersOf(BodyId id) const {
    const BodyRecord* r = body(id, "collidersOf");
    return r ? r->colliders : kNoColliders;
}

// --- Colliders -------------------------------------------------------------------------

namespace {

// Values Box2D would turn into NaNs (a negative friction under its square root) or
// ignore silently are corrected here with a log line.
void sanitizeMaterial(ColliderDef& def) {
    if (!std::isfinite(def.friction) || def.friction < 0.f) {
        warn("collider " + def.label + ": friction " + std::to_string(def.friction) + " is not usable; " +
             std::to_string(physics::kDefaultFriction) + " used");
        def.friction = physics::kDefaultFriction;
    }
    if (!std::isfinite(def.restitution) || def.restitution < 0.f) {
        warn("collider " + def.label + ": restitution " + std::to_string(def.restitution) + " is not usable; " +
             std::to_string(physics::kDefaultRestitution) + " used");
        def.restitution = physics::kDefaultRestitution;
    }
}

// Only values from 0 to kLayerCount - 1 may be stored, because colliderQueryable shifts a bit by
// the layer and a negative shift is undefined.
void sanitizeLayer(ColliderDef& def) {
    if (def.layer < 0 || def.layer >= physics::kLayerCount) {
        warn("collider " + def.label + ": layer " + std::to_string(def.layer) + " is not 0.." +
             std::to_string(physics::kLayerCount - 1) + "; layer " + std::to_string(physics::kDefaultLayer) +
             " used");
        def.layer = physics::kDefaultLayer;
    }
}

// Builds the shapes once to see whether Box2D can take them.
bool checkShapes(ColliderShapeCache& cache, const ColliderDef& def, std::string* error) {
    std::string why;
    if (cache.shapesFor(def, &why)) return true;
    report(error, def.label, why);
    return false;
}

}  // namespace

// Keeps stillSensors_ equal to the fixtures of triggers on static and kinematic bodies: +1 adds a
// collider's fixtures, -1 removes them. The trigger flag, the fixtures and the body type must be
// the same at both calls, so changes to any of them go between a -1 and a +1.
void PhysicsWorld::trackStillSensors(const ColliderRecord& rec, int delta) {
    if (!rec.def.isTrigger || rec.fixtures.empty()) return;
    const BodyRecord* br = bodies_.get(rec.body);
    if (!br || br->body->GetType() == b2_dynamicBody) return;
    for (b2Fixture* f : rec.fixtures) {
        if (delta > 0) {
            stillSensors_.push_back(f);
            continue;
        }
        // The list has no meaningful order, so the last entry fills the gap and nothing needs
        // shifting.
        auto it = std::find(stillSensors_.begin(), stillSensors_.end(), f);
        if (it == stillSensors_.end()) continue;
        *it = stillSensors_.back();
        stillSensors_.pop_back();
    }
}

// Makes the Box2D fixtures of one collider, often several. Callers make sure that rec.fixtures is
// empty beforehand. If the shapes are refused, it returns false before touching the body.
bool PhysicsWorld::buildFixtures(ColliderId id, ColliderRecord& rec, std::string* error) {
    BodyRecord* br = bodies_.get(rec.body);
    if (!br) return false;
    std::string why;
    const ColliderShapeCache::Entry* built = shapeCache_.shapesFor(rec.def, &why);
    if (!built) {
        report(error, rec.def.label, why);
        return false;
    }
    const BuiltShapes& shapes = built->shapes;
    for (const std::string& note : built->notes)
        warn((rec.def.label.empty() ? std::string("collider") : "collider " + rec.def.label) + ": " + note);

    b2FixtureDef fd;
    fd.friction = rec.def.friction;
    fd.restitution = rec.def.restitution;
    // Zero density: Box2D's own mass sums stay out of it (see ShapeMass); the mass comes
    // from applyConfiguredMass.
    fd.density = 0.f;
    fd.isSensor = rec.def.isTrigger;
    // The packed id lets a fixture met in a contact or query be traced back to its collider.
    fd.userData.pointer = static_cast<uintptr_t>(id.packed());
    b2Body* b = br->body;
    rec.fixtures.reserve(shapes.count());
    // CreateFixture copies the shape, so the cached shapes are not tied to this body and the
    // pointer in fd matters only during the call.
    for (const b2PolygonShape& s : shapes.polygons) {
        fd.shape = &s;
        rec.fixtures.push_back(b->CreateFixture(&fd));
    }
    for (const b2CircleShape& s : shapes.circles) {
        fd.shape = &s;
        rec.fixtures.push_back(b->CreateFixture(&fd));
    }
    for (const b2EdgeShape& s : shapes.edges) {
        fd.shape = &s;
        rec.fixtures.push_back(b->CreateFixture(&fd));
    }
    rec.massPart = rec.def.isTrigger ? ShapeMass{} : built->solidMass;
    // Both calls need rec.fixtures filled: tracking walks the list, and the mass counts only
    // colliders that have fixtures.
    trackStillSensors(rec, +1);
    applyConfiguredMass(*br);
    return true;
}

// Takes the collider out of Box2D but leaves its record and definition, so it can be built again.
// It must run while the record still has its old trigger flag, because tracking relies on it.
void PhysicsWorld::destroyFixtures(ColliderId id, ColliderRecord& rec) {
    if (rec.fixtures.empty()) return;
    // Forget the pairs first: Box2D's end-contact calls from here find nothing to update.
    collector_.dropCollider(id);
    trackStillSensors(rec, -1);
    BodyRecord* br = bodies_.get(rec.body);
    for (b2Fixture* f : rec.fixtures) br->body->DestroyFixture(f);
    rec.fixtures.clear();
    // Runs after the list is cleared, so this collider no longer adds to the body's centre and
    // inertia.
    applyConfiguredMass(*br);
}

// Adds a collider to a body, giving a null id when the body or the shapes are refused. If error is
// given, a shape refusal goes there and is not logged.
ColliderId PhysicsWorld::addCollider(BodyId bodyId, const ColliderDef& inDef, std::string* error) {
    BodyRecord* br = body(bodyId, "addCollider");
    if (!br) return {};
    if (br->pendingDestroy) {
        warn("addCollider: the body is being destroyed; collider " + inDef.label + " not made");
        return {};
    }
    ColliderDef def = inDef;
    sanitizeMaterial(def);
    sanitizeLayer(def);
    // A disabled collider builds no fixtures yet. Its shapes are tried now so that bad geometry is
    // refused here and not when it is enabled later.
    if (!def.enabled && !checkShapes(shapeCache_, def, error)) return {};
    const bool enabled = def.enabled;
    const ColliderId id = colliders_.add(ColliderRecord{bodyId, std::move(def), {}, {}, false});
    // The id has to be in the body's list before the fixtures are built, since the mass is summed
    // over that list. On failure it is still the last entry, so pop_back removes the right one.
    br->colliders.push_back(id);
    if (enabled && !buildFixtures(id, *colliders_.get(id), error)) {
        br->colliders.pop_back();
        colliders_.remove(id);
        return {};
    }
    return id;
}

// During delivery the collider is only marked and queued. Queries skip it from then on, while its
// fixtures stay in Box2D until the notices are out.
void PhysicsWorld::removeCollider(ColliderId id) {
    ColliderRecord* rec = colliders_.get(id);
    if (!rec || rec->pendingDestroy) return;
    if (delivering_) {
        rec->pendingDestroy = true;
        pendingColliders_.push_back(id);
        return;
    }
    removeColliderNow(id);
}

void PhysicsWorld::removeColliderNow(ColliderId id) {
    ColliderRecord* rec = colliders_.get(id);
    if (!rec) return;
    destroyFixtures(id, *rec);
    if (BodyRecord* br = bodies_.get(rec->body)) {
        auto& list = br->colliders;
        list.erase(std::remove(list.begin(), list.end(), id), list.end());
    }
    colliders_.remove(id);
}

BodyId PhysicsWorld::colliderBody(ColliderId id) const {
    const ColliderRecord* r = collider(id, "colliderBody");
    return r ? r->body : BodyId{};
}

uint64_t PhysicsWorld::colliderOwner(ColliderId id) const {
    const ColliderRecord* r = collider(id, "colliderOwner");
    return r ? r->def.owner : 0;
}

void PhysicsWorld::setColliderOwner(ColliderId id, uint64_t owner) {
    if (ColliderRecord* r = collider(id, "setColliderOwner")) r->def.owner = owner;
}

// Points into the record, so it is good no longer than the collider itself. Copy the definition to
// keep it.
const ColliderDef* PhysicsWorld::colliderDef(ColliderId id) const {
    const ColliderRecord* r = collider(id, "colliderDef");
    return r ? &r->def : nullptr;
}

bool PhysicsWorld::isColliderEnabled(ColliderId id) const {
    const ColliderRecord* r = collider(id, "isColliderEnabled");
    return r && r->def.enabled;
}

// Disabling destroys the fixtures and enabling builds them again from the stored definition, so
// changes to layer or material made while disabled take effect then.
void PhysicsWorld::setColliderEnabled(ColliderId id, bool enabled) {
    ColliderRecord* r = collider(id, "setColliderEnabled");
    if (!r || r->def.enabled == enabled) return;
    r->def.enabled = enabled;
    if (enabled) buildFixtures(id, *r, nullptr);
    else destroyFixtures(id, *r);
}

// The old fixtures are destroyed before the flag changes, because the list of still sensors is
// kept by the old value. They are rebuilt rather than switched so that tracking, contact pairs and
// mass all start fresh. A disabled collider only gets the new flag.
void PhysicsWorld::setColliderTrigger(ColliderId id, bool trigger) {
    ColliderRecord* r = collider(id, "setColliderTrigger");
    if (!r || r->def.isTrigger == trigger) return;
    const bool built = !r->fixtures.empty();
    destroyFixtures(id, *r);
    r->def.isTrigger = trigger;
    if (built) buildFixtures(id, *r, nullptr);
}

// No fixture needs rebuilding, since the layer is not passed to Box2D; queries read it from the
// record and see the change at once.
void PhysicsWorld::setColliderLayer(ColliderId id, int layer) {
    ColliderRecord* r = collider(id, "setColliderLayer");
    if (!r) return;
    ColliderDef def = r->def;
    def.layer = layer;
    sanitizeLayer(def);
    r->def.layer = def.layer;
}

void PhysicsWorld::setColliderMaterial(ColliderId id, float friction, float restitution) {
    ColliderRecord* r = collider(id, "setColliderMaterial");
    if (!r) return;
    ColliderDef def = r->def;
    def.friction = friction;
    def.restitution = restitution;
    sanitizeMaterial(def);
    r->def.friction = def.friction;
    r->def.restitution = def.restitution;
    for (b2Fixture* f : r->fixtures) {
        f->SetFriction(def.friction);
        f->SetRestitution(def.restitution);
    }
    // Contacts keep the mixed values they were made with.
    if (r->fixtures.empty()) return;
    // All fixtures of a collider sit on one body, so the first one's body leads to the contacts of
    // them all. Contacts of the body's other colliders are passed over.
    for (b2ContactEdge* ce = r->fixtures.front()->GetBody()->GetContactList(); ce; ce = ce->next) {
        b2Contact* c = ce->contact;
        if (colliderOf(c->GetFixtureA()) == id || colliderOf(c->GetFixtureB()) == id) {
            c->ResetFriction();
            c->ResetRestitution();
        }
    }
}

// Moves the collider within its body by replacing the pose in a copy of the definition. The
// geometry is rebuilt even when the pose is unchanged.
bool PhysicsWorld::setColliderPose(ColliderId id, const ColliderPose& pose, std::string* error) {
    const ColliderRecord* r = collider(id, "setColliderPose");
    if (!r) return false;
    ColliderDef def = r->def;
    def.pose = pose;
    return setColliderGeometry(id, def, error);
}

// Replaces the whole definition, including owner, trigger flag and enabled state, not just the
// shape.
bool PhysicsWorld::setColliderGeometry(ColliderId id, const ColliderDef& inDef, std::string* error) {
    ColliderRecord* r = collider(id, "setColliderGeometry");
    if (!r) return false;
    ColliderDef def = inDef;
    sanitizeMaterial(def);
    sanitizeLayer(def);
    // Tested before the old fixtures go, so refused geometry leaves the collider as it was.
    if (!checkShapes(shapeCache_, def, error)) return false;
    destroyFixtures(id, *r);
    r->def = std::move(def);
    if (r->def.enabled) return buildFixtures(id, *r, error);
    return true;
}

int PhysicsWorld::fixtureCount(ColliderId id) const {
    const ColliderRecord* r = collider(id, "fixtureCount");
    return r ? static_cast<int>(r->fixtures.size()) : 0;
}

// Gives the box around the shapes as they stand now, not the enlarged boxes of the broad phase. A
// disabled collider has none: the answer is false and min and max are not touched.
bool PhysicsWorld::colliderBounds(ColliderId id, Vec2& min, Vec2& max) const {
    const ColliderRecord* r = collider(id, "colliderBounds");
    if (!r || r->fixtures.empty()) return false;
    const b2Transform& xf = r->fixtures.front()->GetBody()->GetTransform();
    b2AABB total;
    bool first = true;
    for (const b2Fixture* f : r->fixtures) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, xf, 0);
        // A fresh b2AABB holds no defined values, so the first box is taken over and only later
        // ones are combined.
        if (first) total = box;
        else total.Combine(box);
        first = false;
    }
    min = toVec(total.lowerBound);
    max = toVec(total.upperBound);
    return true;
}

// --- Joints ----------------------------------------------------------------------------

namespace {

bool jointNumbersUsable(const JointDef& d) {
    return usable(d.anchor) && usable(d.connectedAnchor) && usable(d.lowerAngle) && usable(d.upperAngle) &&
           usable(d.motorSpeed) && usable(d.maxMotorTorque) && usable(d.distance) && usable(d.frequency) &&
           usable(d.dampingRatio);
}

}  // namespace

// Checks and corrects a joint definition, then records it. A null id means it was refused. A
// disabled joint gets an id and a record too, but no Box2D joint until it is enabled.
JointId PhysicsWorld::createJoint(const JointDef& inDef) {
    JointDef def = inDef;
    const BodyRecord* own = body(def.body, "createJoint");
    if (!own) return {};
    if (own->pendingDestroy) {
        warn("createJoint: the body is being destroyed; joint not made");
        return {};
    }
    if (!def.connectedBody.isNull()) {
        const BodyRecord* other = body(def.connectedBody, "createJoint (connected body)");
        if (!other) return {};
        if (def.connectedBody == def.body) {
            warn("createJoint: a joint cannot join a body to itself; not made");
            return {};
        }
    }
    if (!jointNumbersUsable(def)) {
        warn("createJoint: an anchor, angle, length or spring value is not a usable number; not made");
        return {};
    }
    if (def.kind != JointKind::Fixed && def.kind != JointKind::Hinge && def.kind != JointKind::Distance) {
        warn("createJoint: unknown joint kind " + std::to_string(int(def.kind)) + "; not made");
        return {};
    }
    if (def.useLimits && def.lowerAngle > def.upperAngle) {
        warn("createJoint: hinge lower limit " + std::to_string(def.lowerAngle) + " is above the upper " +
             std::to_string(def.upperAngle) + "; swapped");
        std::swap(def.lowerAngle, def.upperAngle);
    }
    // A negative length or torque is taken by its size, so -3 becomes 3. A negative frequency or
    // damping becomes 0, and makeJoint treats frequency 0 as no spring.
    if (def.distance < 0.f) def.distance = -def.distance;
    if (def.frequency < 0.f) def.frequency = 0.f;
    if (def.dampingRatio < 0.f) def.dampingRatio = 0.f;
    if (def.maxMotorTorque < 0.f) def.maxMotorTorque = -def.maxMotorTorque;

    JointRecord rec;
    rec.def = def;
    const JointId id = joints_.add(std::move(rec));
    // The id goes into the lists of both bodies, so destroying either one finds the joint. A joint
    // to the world is listed only with its own body.
    bodies_.get(def.body)->joints.push_back(id);
    if (BodyRecord* other = bodies_.get(def.connectedBody)) other->joints.push_back(id);
    JointRecord& jr = *joints_.get(id);
    if (def.enabled) makeJoint(id, jr);
    return id;
}

// Works out the values that depend on where the bodies are, once. Switching the joint off and on
// later keeps its first geometry even if the bodies have moved; connecting it to another body
// clears resolved and measures again.
void PhysicsWorld::resolveJoint(JointRecord& rec) {
    if (rec.resolved) return;
    const BodyRecord* own = bodies_.get(rec.def.body);
    if (!own) return;
    const BodyRecord* other = bodies_.get(rec.def.connectedBody);
    const b2Body* b = own->body;
    const b2Body* a = other ? other->body : nullptr;
    const b2Vec2 onBody = b->GetWorldPoint(toB2(rec.def.anchor));
    // Puts the other side's anchor where the own anchor is now. Own body at (2, 0) with anchor (1,
    // 0) gives world point (3, 0); for an unturned other body at (1, 1) that is (2, -1) in its
    // frame. Without another body, the world point itself is kept.
    if (rec.def.autoConnectedAnchor) rec.def.connectedAnchor = toVec(a ? a->GetLocalPoint(onBody) : onBody);
    const b2Vec2 onOther = a ? a->GetWorldPoint(toB2(rec.def.connectedAnchor)) : toB2(rec.def.connectedAnchor);
    // Makes the present pose the zero of the joint angle. With the own body at 0.5 and the other
    // at 0.2 this is 0.3; when the own body later reaches 0.9, the hinge angle is 0.9 - 0.2 - 0.3
    // = 0.4.
    rec.referenceAngle = b->GetAngle() - (a ? a->GetAngle() : 0.f);
    if (rec.def.kind == JointKind::Distance && rec.def.autoDistance) rec.def.distance = (onBody - onOther).Length();
    rec.resolved = true;
}

// Creates the Box2D joint from the record and tells whether one exists afterwards. Calling it for
// a joint already made changes nothing, and a detached joint stays unmade until setConnectedBody
// clears the flag.
bool PhysicsWorld::makeJoint(JointId id, JointRecord& rec) {
    if (rec.joint || !rec.def.enabled || rec.detached) return rec.joint != nullptr;
    BodyRecord* own = bodies_.get(rec.def.body);
    if (!own) return false;
    BodyRecord* other = bodies_.get(rec.def.connectedBody);
    // A connected body that is named but gone is not replaced by the ground, which would pin the
    // own body to the world.
    if (!rec.def.connectedBody.isNull() && !other) return false;
    resolveJoint(rec);
    // Box2D's body A is the connected side (or the world), B the joint's own body, so
    // hinge angles and limits are those of the own body relative to the other.
    b2Body* a = other ? other->body : ground();
    b2Body* b = own->body;
    const JointDef& d = rec.def;
    const uintptr_t user = static_cast<uintptr_t>(id.packed());
    switch (d.kind) {
        case JointKind::Fixed: {
            b2WeldJointDef jd;
            jd.bodyA = a;
            jd.bodyB = b;
            jd.localAnchorA = toB2(d.connectedAnchor);
            jd.localAnchorB = toB2(d.anchor);
            jd.referenceAngle = rec.referenceAngle;
            // Box2D wants stiffness, not frequency, and derives it from both bodies' inertia at
            // this moment. Without a frequency the stiffness stays 0, which gives a rigid weld.
            if (d.frequency > 0.f) b2AngularStiffness(jd.stiffness, jd.damping, d.frequency, d.dampingRatio, a, b);
            jd.collideConnected = d.collideConnected;
            jd.userData.pointer = user;
            rec.joint = world_->CreateJoint(&jd);
            break;
        }
        case JointKind::Hinge: {
            b2RevoluteJointDef jd;
            jd.bodyA = a;
            jd.bodyB = b;
            jd.localAnchorA = toB2(d.connectedAnchor);
            jd.localAnchorB = toB2(d.anchor);
            jd.referenceAngle = rec.referenceAngle;
            jd.enableLimit = d.useLimits;
            jd.lowerAngle = d.lowerAngle;
            jd.upperAngle = d.upperAngle;
            jd.enableMotor = d.useMotor;
            jd.motorSpeed = d.motorSpeed;
            jd.maxMotorTorque = d.maxMotorTorque;
            jd.collideConnected = d.collideConnected;
            jd.userData.pointer = user;
            rec.joint = world_->CreateJoint(&jd);
            break;
        }
        case JointKind::Distance: {
            b2DistanceJointDef jd;
            jd.bodyA = a;
            jd.bodyB = b;
            jd.localAnchorA = toB2(d.connectedAnchor);
            jd.localAnchorB = toB2(d.anchor);
            // Box2D cannot work with a length of zero, so two anchors at the same place are held a
            // slop apart.
            jd.length = std::max(d.distance, b2_linearSlop);
            // Three behaviours come from the limits. A rope is slack up to its length, with no
            // stiffness. A spring has its limits thrown wide open, so only stiffness and damping
            // act. Otherwise equal limits make a rigid rod.
            if (d.maxDistanceOnly) {
                jd.minLength = 0.f;  // Box2D raises it to its slop
                jd.maxLength = jd.length;
            } else if (d.frequency > 0.f) {
                jd.minLength = 0.f;
                jd.maxLength = FLT_MAX;
                b2LinearStiffness(jd.stiffness, jd.damping, d.frequency, d.dampingRatio, a, b);
            } else {
                jd.minLength = jd.maxLength = jd.length;
            }
            jd.collideConnected = d.collideConnected;
            jd.userData.pointer = user;
            rec.joint = world_->CreateJoint(&jd);
            break;
        }
    }
    return rec.joint != nullptr;
}

// Removes the Box2D joint but keeps the record, so makeJoint can bring it back. The pointer is
// cleared because it also tells whether the joint is active.
void PhysicsWorld::dropJoint(JointRecord& rec) {
    if (!rec.joint) return;
    world_->DestroyJoint(rec.joint);  // wakes both bodies
    rec.joint = nullptr;
}

void PhysicsWorld::unlinkJoint(JointId id, BodyId bodyId) {
    if (BodyRecord* br = bodies_.get(bodyId)) {
        auto& list = br->joints;
        list.erase(std::remove(list.begin(), list.end(), id), list.end());
    }
}

// Destroys the joint and its record, or queues it once while notices are being delivered, in which
// case it goes on holding its bodies until flushPending.
void PhysicsWorld::destroyJoint(JointId id) {
    JointRecord* rec = joints_.get(id);
    if (!rec || rec->pendingDestroy) return;
    if (delivering_) {
        rec->pendingDestroy = true;
        pendingJoints_.push_back(id);
        return;
    }
    destroyJointNow(id);
}

void PhysicsWorld::destroyJointNow(JointId id) {
    JointRecord* rec = joints_.get(id);
    if (!rec) return;
    dropJoint(*rec);
    // Both bodies must forget the id before the record goes. For a joint to the world the second
    // call finds no body and does nothing.
    unlinkJoint(id, rec->def.body);
    unlinkJoint(id, rec->def.connectedBody);
    joints_.remove(id);
}

bool PhysicsWorld::isJointEnabled(JointId id) const {
    const JointRecord* r = joint(id, "isJointEnabled");
    return r && r->def.enabled;
}

void PhysicsWorld::setJointEnabled(JointId id, bool enabled) {
    JointRecord* r = joint(id, "setJointEnabled");
    if (!r || r->def.enabled == enabled) return;
    r->def.enabled = enabled;
    if (enabled) makeJoint(id, *r);
    else dropJoint(*r);
}

BodyId PhysicsWorld::jointBody(JointId id) const {
    const JointRecord* r = joint(id, "jointBody");
    return r ? r->def.body : BodyId{};
}

BodyId PhysicsWorld::connectedBody(JointId id) const {
    const JointRecord* r = joint(id, "connectedBody");
    return r ? r->def.connectedBody : BodyId{};
}

// Joins the joint to another body, or to the world when the id is null. A missing body, or the
// joint's own, leaves the present connection alone.
void PhysicsWorld::setConnectedBody(JointId id, BodyId bodyId) {
    JointRecord* r = joint(id, "setConnectedBody");
    if (!r) return;
    if (!bodyId.isNull()) {
        if (!body(bodyId, "setConnectedBody")) return;
        if (bodyId == r->def.body) {
            warn("setConnectedBody: a joint cannot join a body to itself; kept");
            return;
        }
    }
    dropJoint(*r);
    // The old body is unlinked before connectedBody is overwritten, as its id would be lost
    // afterwards and its list would keep the joint.
    unlinkJoint(id, r->def.connectedBody);
    r->def.connectedBody = bodyId;
    if (BodyRecord* br = bodies_.get(bodyId)) br->joints.push_back(id);
    // Ends the state left by the other body's destruction. Automatic anchors and lengths, and the
    // reference angle, are then measured from the bodies' present poses.
    r->detached = false;
    r->resolved = false;
    if (r->def.enabled) makeJoint(id, *r);
}

bool PhysicsWorld::isJointDetached(JointId id) const {
    const JointRecord* r = joint(id, "isJointDetached");
    return r && r->detached;
}

bool PhysicsWorld::isJointActive(JointId id) const {
    const JointRecord* r = joint(id, "isJointActive");
    return r && r->joint != nullptr;
}

const JointDef* PhysicsWorld::jointDef(JointId id) const {
    const JointRecord* r = joint(id, "jointDef");
    return r ? &r->def : nullptr;
}

// Gives both anchors in world coordinates, even for a joint that is not active. Box2D's anchor B
// is the one on the joint's own body, in line with makeJoint.
bool PhysicsWorld::jointAnchors(JointId id, Vec2& onBody, Vec2& onConnected) const {
    const JointRecord* r = joint(id, "jointAnchors");
    if (!r) return false;
    if (r->joint) {
        onBody = toVec(r->joint->GetAnchorB());
        onConnected = toVec(r->joint->GetAnchorA());
        return true;
    }
    const BodyRecord* own = bodies_.get(r->def.body);
    if (!own) return false;
    onBody = toVec(own->body->GetWorldPoint(toB2(r->def.anchor)));
    const BodyRecord* other = bodies_.get(r->def.connectedBody);
    if (other) onConnected = toVec(other->body->GetWorldPoint(toB2(r->def.connectedAnchor)));
    else onConnected = r->resolved || !r->def.autoConnectedAnchor ? r->def.connectedAnchor : onBody;
    return true;
}

// --- Queries ---------------------------------------------------------------------------

bool PhysicsWorld::colliderQueryable(const b2Fixture* f, uint32_t layerMask) const {
    const ColliderRecord* rec = colliders_.get(colliderOf(f));
    if (!rec || rec->pendingDestroy) return false;
    if ((layerMask & (1u << rec->def.layer)) == 0) return false;
    const BodyRecord* br = bodies_.get(rec->body);
    return br && !br->pendingDestroy;
}

// Fills candidates_ with fixtures whose broad phase boxes meet the given one. Those boxes are
// enlarged, so callers still test exact shapes, and a collider made of several fixtures can appear
// more than once.
void PhysicsWorld::gatherCandidates(Vec2 min, Vec2 max, uint32_t layerMask) const {
    candidates_.clear();
    FixtureGather gather(candidates_);
    b2AABB box;
    box.lowerBound = toB2(min);
    box.upperBound = toB2(max);
    world_->QueryAABB(&gather, box);
    candidates_.erase(std::remove_if(candidates_.begin(), candidates_.end(),
                                     [&](const b2Fixture* f) { return !colliderQueryable(f, layerMask); }),
                      candidates_.end());
}

namespace {

// A radius of 0 is allowed and makes the query a point test.
bool queryCircleUsable(const char* what, Vec2 center, float radius) {
    if (usable(center) && usable(radius) && radius >= 0.f) return true;
    warn(std::string(what) + ": circle at " + describe(center) + " of radius " + std::to_string(radius) +
         " is not usable; nothing found");
    return false;
}

}  // namespace

// Finds the collider nearest to the centre among those the circle reaches, or gives a null id.
// Only a distance strictly below the radius counts, so a shape exactly on the rim is not found.
ColliderId PhysicsWorld::overlapCircle(Vec2 center, float radius, uint32_t layerMask) const {
    if (!queryCircleUsable("overlapCircle", center, radius)) return {};
    gatherCandidates(center - Vec2{radius, radius}, center + Vec2{radius, radius}, layerMask);
    ColliderId best{};
    float bestDistance = FLT_MAX;
    for (const b2Fixture* f : candidates_) {
        const float d = FixtureQueries::signedDistance(*f, 0, toB2(center));
        if (!(d < radius)) continue;
        const ColliderId id = colliderOf(f);
        // Ties go to the older slot, so the answer never depends on Box2D's tree order.
        if (d < bestDistance || (d == bestDistance && id.packed() < best.packed())) {
            bestDistance = d;
            best = id;
        }
    }
    return best;
}

// Like overlapCircle, but returns all colliders reached, nearest first, each once.
std::vector<ColliderId> PhysicsWorld::overlapCircleAll(Vec2 center, float radius, uint32_t layerMask) const {
    std::vector<ColliderId> out;
    if (!queryCircleUsable("overlapCircleAll", center, radius)) return out;
    gatherCandidates(center - Vec2{radius, radius}, center + Vec2{radius, radius}, layerMask);
    std::vector<std::pair<float, ColliderId>> found;
    for (const b2Fixture* f : candidates_) {
        const float d = FixtureQueries::signedDistance(*f, 0, toB2(center));
        if (!(d < radius)) continue;
        const ColliderId id = colliderOf(f);
        // Fixtures of one collider are merged under their smallest distance: pieces at 0.5 and 0.2
        // give one entry at 0.2, which then decides its place in the order.
        auto it = std::find_if(found.begin(), found.end(), [&](const auto& e) { return e.second == id; });
        if (it == found.end()) found.emplace_back(d, id);
        else it->first = std::min(it->first, d);
    }
    // Equal distances are ordered by id, so the same scene gives the same list whatever order the
    // tree reported.
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
        return x.first != y.first ? x.first < y.first : x.second.packed() < y.second.packed();
    });
    out.reserve(found.size());
    for (const auto& e : found) out.push_back(e.second);
    return out;
}

std::optional<CastHit> PhysicsWorld::circleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                                uint32_t layerMask) const {
    // An empty filter accepts any hit.
    return circleCast(origin, radius, direction, distance, CastFilter{}, layerMask);
}

// Sweeps a circle along a line and returns the first accepted hit, or nothing. The direction may
// have any length but zero; a distance of 0 tests the circle where it stands.
std::optional<CastHit> PhysicsWorld::circleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                                const CastFilter& accept, uint32_t layerMask) const {
    if (!queryCircleUsable("circleCast", origin, radius)) return std::nullopt;
    const Vec2 dir = direction.normalized();
    if (!usable(direction) || dir.sqrLength() == 0.f || !usable(distance) || distance < 0.f) {
        warn("circleCast: direction " + describe(direction) + " or distance " + std::to_string(distance) +
             " is not usable; nothing found");
        return std::nullopt;
    }
    const Vec2 translation = dir * distance;
    const Vec2 end = origin + translation;
    // The box covers the whole sweep: radius 1 from (0, 0) to (5, 0) gives (-1, -1) to (6, 1).
    const Vec2 lo{std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius};
    const Vec2 hi{std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius};
    gatherCandidates(lo, hi, layerMask);
    std::optional<CastHit> best;
    for (const b2Fixture* f : candidates_) {
        FixtureQueries::Hit hit;
        if (!FixtureQueries::circleCast(*f, 0, toB2(origin), radius, toB2(translation), hit)) continue;
        const ColliderId id = colliderOf(f);
        // Skips hits no nearer than the best so far, with ties going to the lower id. The filter
        // below therefore sees just the hits that could win, not all of them, and should not count
        // on being called for each collider.
        if (best && (hit.fraction > best->fraction ||
                     (hit.fraction == best->fraction && id.packed() >= best->collider.packed())))
            continue;
        CastHit h;
        h.collider = id;
        h.body = colliders_.get(id)->body;
        h.point = toVec(hit.point);
        h.normal = toVec(hit.normal);
        h.fraction = hit.fraction;
        // The fraction is a share of the sweep: 0.25 over a distance of 8 means the circle
        // travelled 2 before touching. centroid is where its centre is then.
        h.distance = hit.fraction * distance;
        h.centroid = origin + translation * hit.fraction;
        // A refused hit does not become best, so one farther along can still win. The filter runs
        // while candidates_ is being walked, and each query refills that buffer, so it must not
        // query this world itself.
        if (accept && !accept(h)) continue;
        best = h;
    }
    return best;
}

}  // namespace engine
