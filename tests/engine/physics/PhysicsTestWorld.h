/*
 * The fixture gives each test a fresh physics world with a notice listener attached, and short
 * helpers that fill engine definitions and return the ids the world hands out. SetUp connects the
 * two before the test body runs, so later world steps can report into the listener. A test then
 * builds bodies, advances time with steps and checks positions, recorded notices or log text.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

// A real Box2D world with a listener that keeps every notice, and helpers to make the few
// bodies a test needs.
class NoticeLog : public engine::ContactNoticeListener {
public:
    struct Entry {
        engine::ContactNotice notice;
        uint64_t step = 0;
    };
    engine::PhysicsWorld* world = nullptr;
    std::vector<Entry> entries;
    // Runs after the notice has been stored, so a callback can already find it as the last entry.
    std::function<void(const engine::ContactNotice&)> onEach;

    void onNotice(const engine::ContactNotice& n) override {
        entries.push_back({n, world ? world->stepCount() : 0});
        if (onEach) onEach(n);
    }

    // Notices about the pair (a, b), either order.
    std::vector<Entry> about(engine::ColliderId a, engine::ColliderId b) const {
        std::vector<Entry> out;
        for (const auto& e : entries)
            if ((e.notice.colliderA == a && e.notice.colliderB == b) ||
                (e.notice.colliderA == b && e.notice.colliderB == a))
                out.push_back(e);
        return out;
    }
    int count(engine::NoticeKind kind) const {
        return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                              [&](const Entry& e) { return e.notice.kind == kind; }));
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        // Without this, logged() could match a line left by an earlier test.
        engine::Log::clear();
        notices.world = &world;
        world.setListener(&notices);
    }
    void TearDown() override { engine::Log::setEcho(true); }

    engine::BodyId makeBody(engine::BodyType type, engine::Vec2 at, float mass = 1.f) {
        engine::BodyDef d;
        d.type = type;
        d.position = at;
        d.mass = mass;
        return world.createBody(d);
    }
    engine::ColliderId addBox(engine::BodyId b, engine::Vec2 size, bool trigger = false, int layer = 0) {
        engine::ColliderDef c;
        c.shape = engine::ColliderShape::Box;
        c.size = size;
        c.isTrigger = trigger;
        c.layer = layer;
        return world.addCollider(b, c);
    }
    engine::ColliderId addCircle(engine::BodyId b, float radius, bool trigger = false, int layer = 0) {
        engine::ColliderDef c;
        c.shape = engine::ColliderShape::Circle;
        c.radius = radius;
        c.isTrigger = trigger;
        c.layer = layer;
        return world.addCollider(b, c);
    }
    // A wide static floor whose top is at y = 0.
    engine::ColliderId makeGround(engine::BodyId* body = nullptr) {
        // Centre -0.5 plus half the height of 1 puts the top at 0; the floor reaches from x = -20
        // to 20.
        engine::BodyId g = makeBody(engine::BodyType::Static, {0.f, -0.5f});
        if (body) *body = g;
        return addBox(g, {40.f, 1.f});
    }
    // The joint tests count 50 steps as one second.
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    // Matches a substring of any line logged since the last clear.
    bool logged(const std::string& part) const {
        for (const auto& l : engine::Log::lines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    engine::PhysicsWorld world;
    NoticeLog notices;
};
