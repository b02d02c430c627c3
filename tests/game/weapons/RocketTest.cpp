#include <cmath>
#include <string>

#include "game/weapons/Bomb.h"
#include "game/weapons/BulletRocket.h"
#include "tests/game/weapons/WeaponFixture.h"

using namespace weapontest;

namespace {

// A rocket at full speed (75 units/s, 1.25 units a frame) flying up the view from y = -8.
// Targets sit across its path at y = -4, met before its circle arms at 0.1 s, or from
// y = 2 on, met after.
constexpr float kStartY = -8.f;
constexpr float kNearY = -4.f;
constexpr float kFarY = 4.f;
constexpr float kTipRadius = 0.15f;  // the template's circle
constexpr float kSkin = 0.01f;       // polygons are met this far out

class RocketFlight : public WeaponWorld {
protected:
    // A static box 8 long centred at (x, y), its thickness along the unit normal
    // (-sin a, cos a): a = 0 lies across the flight and faces the rocket head on.
    engine::GameObject& slab(const std::string& tag, float y, float thickness, float degrees, float x = 0.f) {
        engine::GameObject& g = runtime.createObject("Slab");
        g.setTag(tag);
        g.transform().setPosition({x, y, 0.f});
        g.transform().setRotationZ(90.f + degrees);
        g.addComponent<engine::RigidBody2D>().setBodyType(engine::BodyType::Static);
        g.addComponent<engine::BoxCollider2D>().setSize({thickness, 8.f});
        return g;
    }
    engine::GameObject& launch(engine::Vec2 at = {0.f, kStartY}, engine::Vec2 dir = {0.f, 1.f}) {
        engine::GameObject* rocket = spawn("Rocket", {at.x, at.y, 0.f});
        EXPECT_TRUE(rocket);
        rocket->getComponent<game::BulletRocket>()->setMovingDir(dir);
        return *rocket;
    }
    size_t explosions() const { return soundCount("Explosion1"); }
};

struct WallCase {
    float thickness;
    float degrees;
    float y;
};

class RocketThinWall : public RocketFlight, public ::testing::WithParamInterface<WallCase> {};

std::string wallName(const ::testing::TestParamInfo<WallCase>& info) {
    const WallCase& c = info.param;
    return "t" + std::to_string(static_cast<int>(std::lround(c.thickness * 10.f))) + "_a" +
           (c.degrees < 0.f ? "m" : "") + std::to_string(static_cast<int>(std::fabs(c.degrees))) +
           "_y" + std::to_string(static_cast<int>(c.y));
}

}  // namespace

// However thin and however slanted the wall, the rocket stops at its face and explodes
// there: its circle never reaches past the face on any frame, and the blast sits where the
// circle touches.
TEST_P(RocketThinWall, ExplodesAtTheFaceAndNeverBeyond) {
    const WallCase c = GetParam();
    slab("Wall", c.y, c.thickness, c.degrees);
    const float a = c.degrees * 3.14159265f / 180.f;
    const engine::Vec2 normal{-std::sin(a), std::cos(a)};
    // Signed distance of a point from the face the rocket comes at (negative: before it).
    auto beyondFace = [&](engine::Vec2 p) { return engine::Vec2::dot(p - engine::Vec2{0.f, c.y}, normal) + c.thickness * 0.5f; };

    engine::GameObject& rocket = launch();
    const engine::ObjectHandle h = rocket.handle();
    auto* circle = rocket.getComponent<engine::CircleCollider2D>();
    bool armedAtTheEnd = false;
    const int frame = framesUntil([&] {
        engine::GameObject* r = runtime.get(h);
        if (!r) return true;
        armedAtTheEnd = circle->enabled();
        EXPECT_LE(beyondFace(r->transform().position().xy()), -kTipRadius + 1e-3f);
        return false;
    }, 40);
    ASSERT_GT(frame, 0) << "the rocket never exploded";
    EXPECT_EQ(explosions(), 1u);
    EXPECT_TRUE(armedAtTheEnd);

    engine::GameObject* fx = runtime.find("ExplosionEffect (Copy)");
    ASSERT_TRUE(fx);
    const engine::Vec2 at = fx->transform().position().xy();
    EXPECT_NEAR(at.x, 0.f, 1e-4f);  // straight up its line
    EXPECT_LE(beyondFace(at), -kTipRadius + 1e-3f);
    EXPECT_GE(beyondFace(at), -kTipRadius - kSkin - 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Walls, RocketThinWall,
                         ::testing::Values(WallCase{0.2f, 0.f, kFarY},
                                           WallCase{0.5f, 0.f, kFarY},
                                           WallCase{0.8f, 0.f, kFarY},
                                           WallCase{0.2f, -60.f, kFarY},
                                           WallCase{0.5f, 30.f, kFarY},
                                           WallCase{0.8f, -45.f, kFarY},
                                           WallCase{0.2f, 60.f, 2.f},
                                           WallCase{0.5f, -30.f, 2.f},
                                           WallCase{0.8f, 45.f, 2.f}),
                         wallName);

// What a thin target (0.2) across the path does to a rocket at full speed, by tag, once
// its circle is armed: figures, hard surfaces, switches and bombs set it off; ropes,
// accessories and anything else let it through. Before arming (0.1 s, 7.5 units) nothing
// does: the shooter and what stands at the muzzle are left behind.
TEST_F(RocketFlight, WhatSetsItOffOnTheWay) {
    struct Row {
        const char* tag;
        float y;
        bool explodes;
    };
    const Row rows[] = {
        {"terrain", kFarY, true},  {"Wooden", kFarY, true},  {"Switch", kFarY, true},
        {"bomb", kFarY, true},     {"enemy", kFarY, true},   {"headshot", kFarY, true},
        {"Wall", kNearY, false},   {"enemy", kNearY, false}, {"rope", kFarY, false},
        {"phukien", kFarY, false}, {"Untagged", kFarY, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.tag) + (row.y < 0.f ? " before arming" : " armed"));
        audio->clearPlayed();
        engine::GameObject& target = slab(row.tag, row.y, 0.2f, 0.f);
        engine::GameObject& rocket = launch();
        const engine::ObjectHandle h = rocket.handle();
        auto* flight = rocket.getComponent<game::BulletRocket>();
        // Over once it has exploded or flown out of the view.
        framesUntil([&] { return !runtime.get(h) || flight->transform().position().y > 9.5f; }, 40);
        EXPECT_EQ(explosions(), row.explodes ? 1u : 0u);
        if (row.explodes) {
            engine::GameObject* fx = runtime.find("ExplosionEffect (Copy)");
            ASSERT_TRUE(fx);
            EXPECT_NEAR(fx->transform().position().y, row.y - 0.1f - kTipRadius - kSkin, 0.02f);
            runtime.destroy(*fx);
        } else {
            runtime.destroy(rocket);
        }
        runtime.destroy(target);
        frames(1);
    }
}

// While the level is not active the rocket's bomb may not go off: the rocket stays armed
// and flies on through the wall rather than sticking to it.
TEST_F(RocketFlight, InactiveLevelLetsItFlyOnArmed) {
    slab("Wall", 2.f, 0.2f, 0.f);
    engine::GameObject& rocket = launch();
    game::LevelManager::isActive = false;
    frames(11);
    EXPECT_TRUE(rocket.getComponent<engine::CircleCollider2D>()->enabled());
    EXPECT_GT(rocket.transform().position().y, 3.f);
    EXPECT_EQ(explosions(), 0u);
    EXPECT_FALSE(rocket.getComponent<game::Bomb>()->isExploed);
}
