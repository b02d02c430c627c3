#include "engine/physics/ContactCollector.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

#include "engine/physics/Box2DConvert.h"

namespace engine {

std::vector<uint32_t>& ContactCollector::listOf(ColliderId id) {
    if (id.index >= byCollider_.size()) byCollider_.resize(id.index + 1);
    return byCollider_[id.index];
}

uint32_t ContactCollector::find(ColliderId a, ColliderId b) const {
    if (a.index >= byCollider_.size() || b.index >= byCollider_.size()) return kNone;
    // Scan the shorter list: a wall may touch dozens of colliders, a limb a handful.
    const auto& la = byCollider_[a.index];
    const auto& lb = byCollider_[b.index];
    const auto& list = la.size() <= lb.size() ? la : lb;
    for (uint32_t i : list) {
        const Pair& p = pairs_[i];
        if ((p.a == a && p.b == b) || (p.a == b && p.b == a)) return i;
    }
    return kNone;
}

uint32_t ContactCollector::findOrCreate(ColliderId a, ColliderId b, b2Body* bodyA, b2Body* bodyB) {
    uint32_t found = find(a, b);
    if (found != kNone) return found;
    uint32_t index;
    if (!freePairs_.empty()) {
        index = freePairs_.back();
        freePairs_.pop_back();
    } else {
        index = static_cast<uint32_t>(pairs_.size());
        pairs_.push_back(Pair{});
    }
    Pair& p = pairs_[index];
    p = Pair{};
    p.live = true;
    // A fixed order inside the pair, so the same two colliders always give the same A/B.
    if (a.packed() < b.packed()) {
        p.a = a; p.b = b; p.bodyA = bodyA; p.bodyB = bodyB;
    } else {
        p.a = b; p.b = a; p.bodyA = bodyB; p.bodyB = bodyA;
    }
    listOf(a).push_back(index);
    listOf(b).push_back(index);
    return index;
}

void ContactCollector::release(uint32_t pairIndex) {
    Pair& p = pairs_[pairIndex];
    for (ColliderId id : {p.a, p.b}) {
        auto& list = listOf(id);
        auto it = std::find(list.begin(), list.end(), pairIndex);
        if (it != list.end()) {
            *it = list.back();
            list.pop_back();
        }
    }
    p = Pair{};
    freePairs_.push_back(pairIndex);
}

void ContactCollector::recordGeometry(Pair& p, b2Contact* contact, bool flipped) {
    const b2Manifold* m = contact->GetManifold();
    if (m->pointCount <= 0) return;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    Vec2 point{};
    for (int i = 0; i < m->pointCount; ++i) point += toVec(wm.points[i]);
    p.point = point / static_cast<float>(m->pointCount);
    // Box2D's normal points from its fixture A to its fixture B.
    p.normal = flipped ? -toVec(wm.normal) : toVec(wm.normal);
    p.hasGeometry = true;
}

void ContactCollector::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    ColliderId a = colliderOf(fa);
    ColliderId b = colliderOf(fb);
    uint32_t index = findOrCreate(a, b, fa->GetBody(), fb->GetBody());
    Pair& p = pairs_[index];
    ++p.fixtureContacts;
    p.touchedThisStep = true;
    if (!p.hasApproachVelocity) {
        // Velocities here are those going into the step, before the solver stops the bodies.
        p.approachVelocity = toVec(p.bodyB->GetLinearVelocity() - p.bodyA->GetLinearVelocity());
        p.hasApproachVelocity = true;
    }
    if (!p.hasGeometry && !fa->IsSensor() && !fb->IsSensor()) recordGeometry(p, contact, p.a != a);
}

void ContactCollector::EndContact(b2Contact* contact) {
    // Also called outside the step when fixtures or bodies are destroyed; the pair may
    // already be forgotten then.
    uint32_t index = find(colliderOf(contact->GetFixtureA()), colliderOf(contact->GetFixtureB()));
    if (index == kNone) return;
    Pair& p = pairs_[index];
    if (p.fixtureContacts > 0) --p.fixtureContacts;
    if (p.bestContact == contact) {
        recordGeometry(p, contact, p.bestFlipped);  // its last geometry, before it may go
        p.bestContact = nullptr;
    }
}

void ContactCollector::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    ColliderId a = colliderOf(contact->GetFixtureA());
    uint32_t index = find(a, colliderOf(contact->GetFixtureB()));
    if (index == kNone) return;
    Pair& p = pairs_[index];
    float sum = 0.f;
    for (int i = 0; i < impulse->count; ++i) sum += impulse->normalImpulses[i];
    // Called for the main solve and again for each time-of-impact sub-step: all add up.
    p.impulse += sum;
    if (sum > p.bestContactImpulse) {
        p.bestContactImpulse = sum;
        p.bestContact = contact;
        p.bestFlipped = p.a != a;
    }
}

void ContactCollector::markQueryTouch(b2Fixture* fa, b2Fixture* fb, uint64_t step) {
    uint32_t index = findOrCreate(colliderOf(fa), colliderOf(fb), fa->GetBody(), fb->GetBody());
    Pair& p = pairs_[index];
    if (!p.queryTouching && !p.hasApproachVelocity) {
        p.approachVelocity = toVec(p.bodyB->GetLinearVelocity() - p.bodyA->GetLinearVelocity());
        p.hasApproachVelocity = true;
    }
    p.queryStep = step;
}

void ContactCollector::collect(uint64_t step, std::vector<Result>& out) {
    for (uint32_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        if (!p.live) continue;
        const bool asleep = !p.bodyA->IsAwake() && !p.bodyB->IsAwake();
        // The query pass skips sleeping bodies: their overlaps stand as they were.
        if (p.queryStep == step) {
            p.queryTouching = true;
        } else if (p.queryTouching && !asleep) {
            p.queryTouching = false;
        }
        const bool touching = p.fixtureContacts > 0 || p.queryTouching;
        // A contact that began and ended inside the step (a time-of-impact bounce) still
        // counts as begun: the hit happened.
        const bool begins = (touching || p.touchedThisStep) && !p.wasTouching;
        const bool stays = !begins && touching && p.wasTouching && !asleep;
        if (p.bestContact) {
            if (begins || stays) recordGeometry(p, p.bestContact, p.bestFlipped);
            p.bestContact = nullptr;
        }
        if (begins || stays) {
            Result r;
            r.a = p.a;
            r.b = p.b;
            r.bodyA = p.bodyA;
            r.bodyB = p.bodyB;
            r.begin = begins;
            r.normalImpulse = p.impulse;
            r.hasGeometry = p.hasGeometry;
            r.normal = p.normal;
            r.point = p.point;
            r.hasApproachVelocity = begins && p.hasApproachVelocity;
            r.approachVelocity = p.approachVelocity;
            out.push_back(r);
        }
        p.wasTouching = touching;
        p.touchedThisStep = false;
        p.impulse = 0.f;
        p.bestContactImpulse = -1.f;
        p.hasApproachVelocity = false;
        // A stay keeps last step's geometry when this step's solver did not run on it (a
        // sleeping island); a new best contact overwrites it.
        if (!touching) release(i);
    }
}

void ContactCollector::dropCollider(ColliderId id) {
    if (id.index >= byCollider_.size()) return;
    // release() edits this list; work on a copy.
    std::vector<uint32_t> list = byCollider_[id.index];
    for (uint32_t index : list) {
        if (pairs_[index].a == id || pairs_[index].b == id) release(index);
    }
}

}  // namespace engine
