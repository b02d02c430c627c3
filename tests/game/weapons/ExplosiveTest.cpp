#include <cmath>

#include "engine/physics/CapsuleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/weapons/Bomb.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/BulletRocket.h"
#include "tests/game/weapons/WeaponFixture.h"

using namespace weapontest;
using game::Bomb;
using EnemyType = game::EnumState::EnemyType;

namespace {

class ExplosiveTest : public WeaponWorld {
protected:
    // A bomb on a plain object without a body, at `at`.
    Bomb& bombAt(engine::Vec2 at) {
        engine::GameObject& o = runtime.createObject("Charge");
        o.setTag("bomb");
        o.transform().setPosition({at.x, at.y, 0.f});
        return o.addComponent<Bomb>();
    }
    engine::Vec2 velocity(engine::GameObject* o) const { return o->getComponent<engine::RigidBody2D>()->velocity(); }
    // The times (manager clock) at which "Explosion1" started.
    std::vector<double> explosions() const {
        std::vector<double> out;
        for (const auto& p : audio->played())
            if (p.name == "Explosion1") out.push_back(p.startedAt);
        return out;
    }
    static engine::Collision knock(float impulse, engine::GameObject* other) {
        engine::Collision c;
        c.other = other;
        c.otherBody = other;
        c.normalImpulse = impulse;
        return c;
    }
};

// One throw of a body at x, from a bomb at the origin, after one step on 1 kg: between
// (x + 600) and (x + 700) sideways (away from the bomb), between (y + 800) and (y + 900) up,
// times 0.02.
void expectThrown(engine::Vec2 v, engine::Vec2 at, int times) {
    const float n = static_cast<float>(times) * 0.02f;
    const float side = at.x < 0.f ? -1.f : 1.f;
    EXPECT_GE(side * v.x, n * (side * at.x + 600.f) - 1e-3f);
    EXPECT_LE(side * v.x, n * (side * at.x + 700.f) + 1e-3f);
    EXPECT_GE(v.y, n * (at.y + 800.f) - 1e-3f);
    EXPECT_LE(v.y, n * (at.y + 900.f) + 1e-3f);
}

}  // namespace

// Two barrels 2 units apart: the shot one goes off at once, the other one second later.
TEST_F(ExplosiveTest, ChainReactionTakesOneSecondPerLink) {
    box("Ground", "terrain", {0.f, -3.5f}, {20.f, 1.f});
    engine::GameObject* first = spawn("templates/level/BarrelExplosive", {0.f, -2.55f, 0.f});
    engine::GameObject* second = spawn("templates/level/BarrelExplosive", {2.f, -2.55f, 0.f});
    seconds(0.5f);  // settled
    ASSERT_TRUE(runtime.get(first->handle()));
    ASSERT_TRUE(explosions().empty());
    engine::ObjectHandle a = first->handle(), b = second->handle();

    engine::GameObject* shot = spawn("Bullet", {-3.f, -2.55f, 0.f});
    shot->getComponent<game::Bullet>()->setMovingDir({1.f, 0.f});
    ASSERT_GT(framesUntil([&] { return runtime.get(a) == nullptr; }, 30), 0);
    EXPECT_EQ(explosions().size(), 1u);
    EXPECT_TRUE(shot->getComponent<game::Bullet>()->stopped() || shot->getComponent<game::Bullet>()->NumberOfLive == 0);
    EXPECT_TRUE(runtime.get(b));
    EXPECT_NE(runtime.find("ExplosionEffect (Copy)"), nullptr);

    ASSERT_GT(framesUntil([&] { return runtime.get(b) == nullptr; }, 120), 0);
    auto times = explosions();
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[1] - times[0], 1.0, 1.0 / 60.0 + 1e-6);
}

// The player's figure beside a grenade's blast: spared when the grenade may not damage
// the player (as the shipped grenade), killed when it may.
TEST_F(ExplosiveTest, CanDamagePlayerDecidesWhetherThePlayerIsSpared) {
    for (bool damages : {false, true}) {
        SCOPED_TRACE(damages);
        engine::GameObject* player = spawn("Player", {0.f, 0.f, 0.f});
        engine::GameObject* grenade = spawn("Grenade", {0.8f, 0.f, 0.f});
        frames(1);
        Bomb* bomb = grenade->getComponent<Bomb>();
        EXPECT_FALSE(bomb->CanDamagePlayer);  // as shipped
        bomb->CanDamagePlayer = damages;
        events->heard.clear();
        bomb->forceDestroy({0.f, 0.f});
        frames(2);
        EXPECT_EQ(player->getComponent<game::Enemy>()->isDie, damages);
        EXPECT_EQ(events->count("PlayerKilled:-"), damages ? 1u : 0u);
        runtime.destroyNow(*player);
    }
}

// Knocks: a summed impulse of 6 sets a bomb off, 5.99 does not; a "Ball" never does; nor
// anything while knocks are off for the bomb or no level is active.
TEST_F(ExplosiveTest, KnockThresholdAndBalls) {
    struct Case {
        const char* other;
        float impulse;
        bool canColider;
        bool levelActive;
        bool explodes;
    };
    const Case cases[] = {
        {"Crate", 6.f, true, true, true},          {"Crate", 5.99f, true, true, false},
        {"Ball", 1000.f, true, true, false},       {"SteelBall (Copy)", 50.f, true, true, false},
        {"Crate", 100.f, false, true, false},      {"Crate", 100.f, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.other << " " << c.impulse);
        engine::GameObject* barrel = spawn("templates/level/BarrelExplosive", {0.f, 0.f, 0.f});
        const engine::ObjectHandle h = barrel->handle();
        engine::GameObject& other = runtime.createObject(c.other);
        Bomb* bomb = barrel->getComponent<Bomb>();
        bomb->CanColider = c.canColider;
        game::LevelManager::isActive = c.levelActive;
        bomb->onContactBegin(knock(c.impulse, &other));
        game::LevelManager::isActive = true;
        EXPECT_EQ(bomb->isExploed, c.explodes);
        frames(1);
        EXPECT_EQ(runtime.get(h) == nullptr, c.explodes);
        if (engine::GameObject* left = runtime.get(h)) runtime.destroyNow(*left);
        runtime.destroyNow(other);
    }
}

// A real fall: a crate dropped onto a barrel sets it off; a ball dropped the same way does not.
TEST_F(ExplosiveTest, FallingCrateSetsABarrelOffAndABallDoesNot) {
    box("Ground", "terrain", {0.f, -3.5f}, {20.f, 1.f});
    const engine::ObjectHandle underBall = spawn("templates/level/BarrelExplosive", {-3.f, -2.55f, 0.f})->handle();
    const engine::ObjectHandle underCrate = spawn("templates/level/BarrelExplosive", {3.f, -2.55f, 0.f})->handle();
    seconds(0.5f);
    for (auto [name, x] : {std::pair{"Ball", -3.f}, std::pair{"Crate", 3.f}}) {
        engine::GameObject& o = box(name, "Wooden", {x, 4.f}, {0.4f, 0.4f}, 1.f);
        o.getComponent<engine::RigidBody2D>()->setGravityScale(1.f);
    }
    seconds(1.5f);
    EXPECT_TRUE(runtime.get(underBall));
    EXPECT_FALSE(runtime.get(underCrate));
    EXPECT_EQ(explosions().size(), 1u);
}

// Everything in reach is thrown away from the centre; a figure dies once by BOMB and each of
// its parts tagged "enemy" is thrown twice, its head once; a body already dead is thrown
// again and bleeds, and dies no second time.
TEST_F(ExplosiveTest, BlastKillsOnceAndThrowsFigurePartsTwice) {
    Figure f = figure("Evil", EnemyType::NORMAL, {1.f, 0.f}, {1.5f, 0.f}, {1.f, 1.f});
    engine::GameObject& crate = box("Crate", "Wooden", {-1.f, 0.f}, {0.4f, 0.4f}, 1.f);
    engine::GameObject& far = box("Far", "Wooden", {3.f, 0.f}, {0.2f, 0.2f}, 1.f);
    engine::GameObject& effect = box("Spark", "Fx", {0.f, 0.5f}, {0.2f, 0.2f}, 1.f);
    Bomb& bomb = bombAt({0.f, 0.f});
    bomb.forceDestroy({0.f, 0.f});
    frames(3);

    EXPECT_EQ(events->heard, std::vector<std::string>{"EnemyKilled:BOMB"});
    EXPECT_EQ(soundCount("blood hitting"), 1u);
    EXPECT_EQ(soundCount("Explosion1"), 1u);
    expectThrown(velocity(f.body), {1.f, 0.f}, 2);
    expectThrown(velocity(f.hand), {1.5f, 0.f}, 2);
    expectThrown(velocity(f.head), {1.f, 1.f}, 1);
    expectThrown(velocity(&crate), {-1.f, 0.f}, 1);
    EXPECT_EQ(velocity(&far), (engine::Vec2{0.f, 0.f}));     // out of reach (2.62)
    EXPECT_EQ(velocity(&effect), (engine::Vec2{0.f, 0.f}));  // effects are left alone
    EXPECT_EQ(f.enemy->numberBlood, 1);

    seconds(1.f);  // past the pause between splashes
    for (auto* rb : f.enemy->gameObject().getComponentsInChildren<engine::RigidBody2D>()) rb->setVelocity({0.f, 0.f});
    engine::Vec2 trunk = f.body->transform().position().xy();
    Bomb& again = bombAt({trunk.x - 1.f, trunk.y});
    again.forceDestroy({0.f, 0.f});
    frames(2);
    EXPECT_EQ(events->heard.size(), 1u);
    EXPECT_EQ(soundCount("blood hitting"), 1u);
    EXPECT_EQ(f.enemy->numberBlood, 2);
    EXPECT_GT(velocity(f.body).x, 0.f);
}

// Switches in reach are played and thrown twice; glass takes 4 with twice the direction.
TEST_F(ExplosiveTest, BlastTripsSwitchesAndCracksGlass) {
    engine::GameObject& sw = box("Switch", "Switch", {1.f, 0.f}, {0.3f, 0.3f}, 1.f);
    auto& machine = sw.addComponent<MachineSpy>();
    engine::GameObject& pane = box("Glass", "Wooden", {-1.f, 0.f}, {0.2f, 1.f}, 0.f);
    auto& glass = pane.addComponent<GlassSpy>();
    bombAt({0.f, 0.f}).forceDestroy({1.5f, 0.f});
    frames(2);
    EXPECT_EQ(machine.plays, 1);
    EXPECT_EQ(soundCount("hit2"), 1u);
    expectThrown(velocity(&sw), {1.f, 0.f}, 2);
    ASSERT_EQ(glass.hits.size(), 1u);
    EXPECT_EQ(glass.hits[0].dame, 4);
    EXPECT_EQ(glass.hits[0].move, (engine::Vec2{3.f, 0.f}));
    EXPECT_EQ(glass.hits[0].at, (engine::Vec2{0.f, 0.f}));
}

// No explosion while no level is active: the bomb stays armed and goes off later.
TEST_F(ExplosiveTest, InactiveLevelKeepsTheBombArmed) {
    Bomb& bomb = bombAt({0.f, 0.f});
    game::LevelManager::isActive = false;
    bomb.forceDestroy({0.f, 0.f});
    frames(1);
    EXPECT_FALSE(bomb.isExploed);
    EXPECT_TRUE(runtime.find("Charge"));
    game::LevelManager::isActive = true;
    bomb.forceDestroy({0.f, 0.f});
    EXPECT_TRUE(bomb.isExploed);
    bomb.forceDestroy({0.f, 0.f});
    EXPECT_EQ(explosions().size(), 1u);
}

// The fuse: a barrel set to 5 s goes off then by itself; a lit fuse counts from the call.
TEST_F(ExplosiveTest, FusesBurnDown) {
    engine::GameObject* tnt = spawn("templates/level/BarrelFuse", {-2.f, 0.f, 0.f});
    tnt->getComponent<engine::RigidBody2D>()->setGravityScale(0.f);
    Bomb& lit = bombAt({2.f, 0.f});
    frames(1);
    lit.forceDestroyDelay(0.5f);
    const engine::ObjectHandle charge = lit.gameObject().handle();
    int at = framesUntil([&] { return runtime.get(charge) == nullptr; }, 60);
    EXPECT_NEAR(at, 30, 1);
    engine::ObjectHandle h = tnt->handle();
    at = framesUntil([&] { return runtime.get(h) == nullptr; }, 400);
    EXPECT_NEAR(at, 5 * 60 - 31, 2);
}

// A rocket flies through a rope (and through anything tagged otherwise) and explodes on
// the wall behind it.
TEST_F(ExplosiveTest, RocketPassesRopesAndExplodesOnAWall) {
    engine::GameObject& rope = box("Rope", "rope", {1.f, 0.f}, {0.1f, 2.f});
    box("Wall", "Wall", {4.f, 0.f}, {1.f, 4.f});
    engine::GameObject* rocket = spawn("Rocket", {-3.f, 0.f, 0.f});
    rocket->getComponent<game::BulletRocket>()->setMovingDir({0.3f, 0.f});  // 22.5 units/s
    auto& circle = *rocket->getComponent<engine::CircleCollider2D>();
    frames(1);
    EXPECT_FALSE(circle.enabled());
    seconds(0.25f);
    EXPECT_TRUE(circle.enabled());
    EXPECT_GT(rocket->transform().position().x, 1.f);  // past the rope
    EXPECT_TRUE(explosions().empty());
    engine::ObjectHandle h = rocket->handle();
    ASSERT_GT(framesUntil([&] { return runtime.get(h) == nullptr; }, 60), 0);
    EXPECT_EQ(explosions().size(), 1u);
    EXPECT_NE(runtime.get(rope.handle()), nullptr);
    engine::GameObject* fx = runtime.find("ExplosionEffect (Copy)");
    ASSERT_TRUE(fx);
    EXPECT_NEAR(fx->transform().position().x, 3.4f, 0.4f);
}

// A grenade's colliders come on 0.02 s and 0.12 s after the throw; its trigger touching a
// figure's part sets it off, killing by BOMB.
TEST_F(ExplosiveTest, GrenadeExplodesOnTouchingAnEnemy) {
    Figure f = figure("Evil", EnemyType::NORMAL, {2.f, 0.f}, {2.f, -3.f}, {2.f, 3.f});
    engine::GameObject* g = spawn("Grenade", {0.f, 0.f, 0.f});
    g->getComponent<Bomb>()->CanColider = false;  // only the trigger may set it off here
    auto* rb = g->getComponent<engine::RigidBody2D>();
    rb->setGravityScale(0.f);
    rb->setVelocity({8.f, 0.f});
    auto* capsule = g->getComponent<engine::CapsuleCollider2D>();
    auto* circle = g->getComponent<engine::CircleCollider2D>();
    frames(1);
    EXPECT_FALSE(capsule->enabled());
    EXPECT_FALSE(circle->enabled());
    frames(2);  // 0.033 s after its start
    EXPECT_TRUE(capsule->enabled());
    EXPECT_FALSE(circle->enabled());
    frames(6);  // 0.13 s
    EXPECT_TRUE(circle->enabled());
    EXPECT_TRUE(events->heard.empty());
    engine::ObjectHandle h = g->handle();
    ASSERT_GT(framesUntil([&] { return runtime.get(h) == nullptr; }, 60), 0);
    EXPECT_EQ(events->heard, std::vector<std::string>{"EnemyKilled:BOMB"});
    EXPECT_TRUE(f.enemy->isDie);
}

// A bomb that enters a ForceBomb zone goes off; the zone's picture is hidden and bullets
// fly through it.
TEST_F(ExplosiveTest, ForceBombZoneSetsOffBombsOnly) {
    engine::GameObject* zone = spawn("templates/level/ForceBomb", {0.f, -2.f, 0.f});
    engine::GameObject* barrel = spawn("templates/level/BarrelExplosive", {0.f, 1.f, 0.f});
    frames(1);
    EXPECT_FALSE(zone->getComponent<engine::SpriteRenderer>()->enabled());
    engine::GameObject* shot = spawn("Bullet", {-3.f, -2.f, 0.f});
    shot->getComponent<game::Bullet>()->setMovingDir({1.f, 0.f});
    frames(6);
    EXPECT_EQ(shot->getComponent<game::Bullet>()->NumberOfLive, 3);
    EXPECT_TRUE(sounds().empty());
    engine::ObjectHandle h = barrel->handle();
    ASSERT_GT(framesUntil([&] { return runtime.get(h) == nullptr; }, 120), 0);
    EXPECT_EQ(explosions().size(), 1u);
}
