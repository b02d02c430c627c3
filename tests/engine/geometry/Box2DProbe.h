#pragma once
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Vec2.h"

namespace geometrytest {

// A real Box2D world. Debian's Box2D keeps its assertions, so a shape it cannot take aborts
// the test run: adding the shapes here is the acceptance check itself. On top of that every
// polygon must come out of Box2D with exactly the corners it was given (none welded away
// or dropped from the hull).
class Box2DProbe {
public:
    Box2DProbe() : world_(b2Vec2(0.f, -9.81f)) {}

    b2Body* addBody(const std::vector<std::vector<engine::Vec2>>& parts, b2BodyType type,
                    engine::Vec2 at = {}) {
        b2BodyDef def;
        def.type = type;
        def.position.Set(at.x, at.y);
        b2Body* body = world_.CreateBody(&def);
        for (const auto& part : parts) {
            std::vector<b2Vec2> v;
            for (engine::Vec2 p : part) v.emplace_back(p.x - at.x, p.y - at.y);
            b2PolygonShape shape;
            shape.Set(v.data(), int32(v.size()));
            EXPECT_EQ(shape.m_count, int32(part.size())) << "Box2D changed a validated polygon";
            b2FixtureDef fixture;
            fixture.shape = &shape;
            fixture.density = 1.f;
            body->CreateFixture(&fixture);
        }
        return body;
    }

    b2Body* addBox(engine::Vec2 centre, engine::Vec2 half, b2BodyType type) {
        b2BodyDef def;
        def.type = type;
        def.position.Set(centre.x, centre.y);
        b2Body* body = world_.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(half.x, half.y);
        body->CreateFixture(&shape, 1.f);
        return body;
    }

    void step(int steps) {
        for (int i = 0; i < steps; ++i) world_.Step(0.02f, 8, 3);
    }

    b2World& world() { return world_; }

private:
    b2World world_;
};

}  // namespace geometrytest
