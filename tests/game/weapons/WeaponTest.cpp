#include <cmath>

#include "engine/tween/TweenManager.h"
#include "game/core/Funstions.h"
#include "game/core/StoredKeys.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/BulletRocket.h"
#include "game/weapons/Weapon1.h"
#include "tests/game/weapons/WeaponFixture.h"

using namespace weapontest;
using game::Weapon1;
using WeaponType = game::EnumState::WeaponType;

namespace {

class WeaponTest : public WeaponWorld {
protected:
    WeaponTest() {
        // 80 pixels per unit: world points at whole or half units survive the trip to the
        // screen and back exactly, which the weapon button's box test needs.
        camera->orthographicSize = 8.f;
        gunSelect = &runtime.createObject("GunSelect");
        gunSelect->transform().setPosition({3.f, -7.f, 0.f});
        engine::GameObject* o = spawn("Weapon", {-3.f, -4.f, 0.f});
        weapon = o->getComponent<Weapon1>();
        frames(1);
    }

    engine::GameObject* part(const char* name) const { return weapon->gameObject().find(name); }
    bool shown(const char* name) const { return part(name)->activeSelf(); }
    float turn() const { return weapon->transform().rotationZ(); }
    // The newest object tagged "bullet", or null.
    engine::GameObject* newestBullet() const {
        auto all = runtime.findAllWithTag("bullet");
        return all.empty() ? nullptr : all.back();
    }
    // Lifts the finger at `at` (pressed on the frame before) and runs `seconds` more.
    void release(engine::Vec2 at, float after = 0.2f) {
        tap(at);
        frames(2);
        seconds(after);
    }

    engine::GameObject* gunSelect = nullptr;
    Weapon1* weapon = nullptr;
};

}  // namespace

// Dragging turns the gun toward the finger in 0.1 s with the aim line shown; the lift
// turns it to the lift point, and the shot leaves when that turn completes: one shot off
// the level, "Shot" once, "shot" played, and the bullet carries the weapon's six
// reflections, not the template's three.
TEST_F(WeaponTest, AimTurnsTheGunAndFiresOnLift) {
    EXPECT_TRUE(shown("ImgGun"));
    EXPECT_FALSE(shown("ImgGrenade"));
    EXPECT_FALSE(shown("ImgRocket"));
    press({2.f, -4.f});
    frames(1);
    EXPECT_TRUE(shown("Line"));
    moveTo({0.f, 0.f});
    frames(1);
    frames(6);  // 0.1 s
    EXPECT_NEAR(turn(), game::Funstions::AngleBetweenVector2({-3.f, -4.f}, {0.f, 0.f}), 0.01f);
    EXPECT_EQ(tagged("bullet"), 0u);

    lift({3.f, -4.f});
    frames(1);  // the lift is seen: the last turn begins
    EXPECT_FALSE(shown("Line"));
    frames(4);
    EXPECT_EQ(tagged("bullet"), 0u);
    EXPECT_EQ(level->NumberOfMoves, 3);
    frames(1);  // 0.1 s of turning, counted from the frame that saw the lift
    ASSERT_EQ(tagged("bullet"), 1u);
    EXPECT_NEAR(turn(), 0.f, 0.01f);
    EXPECT_EQ(level->NumberOfMoves, 2);
    EXPECT_EQ(events->heard, std::vector<std::string>{"Shot:-"});
    EXPECT_EQ(sounds(), std::vector<std::string>{"shot"});

    auto* b = newestBullet()->getComponent<game::Bullet>();
    EXPECT_EQ(b->NumberOfLive, 6);
    // The touch lies at the camera's depth, 10 in front of the gun: the 3D direction
    // (6, 0, -10) normalised keeps x = 6 / sqrt(136), times power 1.5.
    EXPECT_NEAR(b->movingDir.x, 1.5f * 6.f / std::sqrt(136.f), 1e-4f);
    EXPECT_NEAR(b->movingDir.y, 0.f, 1e-5f);
    // Created at the muzzle, which has turned with the gun.
    EXPECT_EQ(b->transform().position(), part("PosShot")->transform().position());
}

// bulletBest while the shots left after the shot are at least NumberOfBest, then bullet;
// with no shots left, "shot empty" and nothing.
TEST_F(WeaponTest, BestBulletWhileEnoughShotsRemain) {
    level->NumberOfMoves = 4;
    level->NumberOfBest = 2;
    std::vector<std::string> fired;
    for (int i = 0; i < 5; ++i) {
        size_t before = events->heard.size();
        release({2.f, -4.f + 0.5f * static_cast<float>(i)});
        if (events->heard.size() > before) fired.push_back(newestBullet()->name());
    }
    EXPECT_EQ(fired, (std::vector<std::string>{"BulletBest (Copy)", "BulletBest (Copy)", "Bullet (Copy)",
                                               "Bullet (Copy)"}));
    EXPECT_EQ(level->NumberOfMoves, 0);
    EXPECT_EQ(soundCount("shot"), 4u);
    EXPECT_EQ(soundCount("shot empty"), 1u);
}

// A decided level takes no shot: "shot empty", nothing created, nothing counted.
TEST_F(WeaponTest, DecidedLevelGivesShotEmpty) {
    struct Case {
        const char* name;
        bool isWin, playerDie;
        int moves;
    };
    for (const Case& c : {Case{"won", true, false, 3}, Case{"lost", false, true, 3}, Case{"no shots", false, false, 0}}) {
        SCOPED_TRACE(c.name);
        level->isWin = c.isWin;
        level->playerDie = c.playerDie;
        level->NumberOfMoves = c.moves;
        audio->clearPlayed();
        for (WeaponType t : {WeaponType::BULLET, WeaponType::GRENADE, WeaponType::ROCKET}) {
            weapon->setWeaponType(t);
            release({2.f, -4.f}, 0.5f);
        }
        EXPECT_EQ(sounds(), (std::vector<std::string>{"shot empty", "shot empty", "shot empty"}));
        EXPECT_EQ(level->NumberOfMoves, c.moves);
        EXPECT_TRUE(events->heard.empty());
        EXPECT_EQ(tagged("bullet"), 0u);
        EXPECT_EQ(game::StoredKeys::grenades().get(), 5);
        EXPECT_EQ(game::StoredKeys::rockets().get(), 5);
    }
}

// A finger lifted strictly within one unit of the weapon button on both axes fires
// nothing; exactly one unit off (on either axis) fires.
TEST_F(WeaponTest, LiftOnTheWeaponButtonFiresNothing) {
    level->NumberOfMoves = 20;
    struct Case {
        engine::Vec2 at;
        bool fires;
    };
    const Case cases[] = {{{3.f, -7.f}, false},  {{3.5f, -6.5f}, false}, {{2.0125f, -7.9875f}, false},
                          {{4.f, -7.f}, true},   {{2.f, -7.f}, true},    {{3.f, -6.f}, true},
                          {{3.f, -8.f}, true},   {{0.f, 0.f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        size_t before = events->heard.size();
        release(c.at);
        EXPECT_EQ(events->heard.size() > before, c.fires);
    }
}

// The grenade winds up to 0 degrees for a throw to the left of the gun and to -120 for one
// to its right, then turns to the aim; it leaves about 0.4 s after the lift, costs a shot
// and a grenade, and flies toward the touch.
TEST_F(WeaponTest, GrenadeWindsUpByItsSideAndLeavesAfterPointFourSeconds) {
    struct Case {
        engine::Vec2 at;
        float windUp;
    };
    int thrown = 0;
    for (const Case& c : {Case{{-4.f, 0.f}, 0.f}, Case{{2.f, 0.f}, -120.f}}) {
        SCOPED_TRACE(c.windUp);
        weapon->setWeaponType(WeaponType::GRENADE);
        weapon->transform().setRotationZ(60.f);
        EXPECT_TRUE(shown("ImgGrenade"));
        tap(c.at);
        frames(2);  // the lift is seen on the second frame
        frames(8);  // 0.13 s: wound up, waiting for the throw
        EXPECT_NEAR(turn(), c.windUp, 0.01f);
        frames(12);  // 0.33 s
        EXPECT_EQ(runtime.find("Grenade (Copy)"), nullptr);
        int at = framesUntil([&] { return runtime.find("Grenade (Copy)") != nullptr; }, 10);
        EXPECT_GE(at, 3);  // 0.38 s .. 0.42 s after the lift
        EXPECT_LE(at, 6);
        ++thrown;
        EXPECT_NEAR(turn(), game::Funstions::AngleBetweenVector2({-3.f, -4.f}, c.at), 0.01f);
        EXPECT_EQ(game::StoredKeys::grenades().get(), 5 - thrown);
        EXPECT_EQ(events->count("Shot:-"), static_cast<size_t>(thrown));
        engine::GameObject* g = runtime.find("Grenade (Copy)");
        frames(2);
        engine::Vec2 v = g->getComponent<engine::RigidBody2D>()->velocity();
        EXPECT_EQ(v.x > 0.f, c.at.x > g->transform().position().x);
        runtime.destroyNow(*g);
    }
    EXPECT_EQ(level->NumberOfMoves, 1);
}

// The last rocket in stock: it flies, the stock is stored as 0, the gun shows and the
// button is told with "effect"; the next lift fires a bullet.
TEST_F(WeaponTest, LastRocketReturnsToTheGun) {
    game::StoredKeys::rockets().set(1);
    weapon->setWeaponType(WeaponType::ROCKET);
    EXPECT_TRUE(shown("ImgRocket"));
    release({2.f, -4.f});
    engine::GameObject* rocket = runtime.find("Rocket (Copy)");
    ASSERT_TRUE(rocket);
    EXPECT_GT(rocket->getComponent<game::BulletRocket>()->movingDir.x, 0.f);
    EXPECT_EQ(game::StoredKeys::rockets().get(), 0);
    EXPECT_EQ(weapon->type, WeaponType::BULLET);
    EXPECT_TRUE(shown("ImgGun"));
    EXPECT_FALSE(shown("ImgRocket"));
    EXPECT_EQ(events->heard, (std::vector<std::string>{"ResetGunSelect:effect", "Shot:-"}));
    EXPECT_EQ(soundCount("shot"), 0u);  // a rocket makes no gun sound

    release({2.f, -4.f});
    EXPECT_EQ(tagged("bullet"), 1u);
    EXPECT_EQ(soundCount("shot"), 1u);
    EXPECT_EQ(level->NumberOfMoves, 1);
}

// Two lifts that both saw the last rocket: the later one fires a bullet and the stock
// never goes below zero.
TEST_F(WeaponTest, SecondLiftOnTheLastRocketFiresABullet) {
    game::StoredKeys::rockets().set(1);
    weapon->setWeaponType(WeaponType::ROCKET);
    tap({2.f, -4.f});
    frames(2);
    tap({2.f, -3.f});
    frames(2);
    seconds(0.3f);
    EXPECT_EQ(game::StoredKeys::rockets().get(), 0);
    EXPECT_NE(runtime.find("Rocket (Copy)"), nullptr);
    EXPECT_EQ(tagged("bullet"), 1u);
    EXPECT_EQ(events->count("Shot:-"), 2u);
    EXPECT_EQ(events->count("ResetGunSelect:effect"), 1u);
}

// With no grenades left the lift falls back to the gun, and the weapon stays on it.
TEST_F(WeaponTest, EmptyStockFallsBackToTheGun) {
    game::StoredKeys::grenades().set(0);
    weapon->setWeaponType(WeaponType::GRENADE);
    release({2.f, -4.f});
    EXPECT_EQ(weapon->type, WeaponType::BULLET);
    EXPECT_TRUE(shown("ImgGun"));
    EXPECT_EQ(tagged("bullet"), 1u);
    EXPECT_EQ(runtime.find("Grenade (Copy)"), nullptr);
    EXPECT_EQ(game::StoredKeys::grenades().get(), 0);
}

// While the weapon dialog is up, or no level is active, the finger does nothing at all.
TEST_F(WeaponTest, NoInputWhileTheDialogIsUpOrNoLevelIsActive) {
    for (int blocked = 0; blocked < 2; ++blocked) {
        SCOPED_TRACE(blocked == 0 ? "dialog" : "inactive");
        game::Const::DialogShowing = blocked == 0;
        game::LevelManager::isActive = blocked != 0 ? false : true;
        weapon->transform().setRotationZ(10.f);
        press({2.f, -4.f});
        frames(1);
        moveTo({0.f, 0.f});
        frames(1);
        lift({0.f, 0.f});
        frames(2);
        seconds(0.5f);
        EXPECT_FALSE(shown("Line"));
        EXPECT_NEAR(turn(), 10.f, 1e-4f);
        EXPECT_EQ(tagged("bullet"), 0u);
        EXPECT_TRUE(sounds().empty());
        EXPECT_EQ(level->NumberOfMoves, 3);
    }
    game::Const::DialogShowing = false;
    game::LevelManager::isActive = true;
    release({2.f, -4.f});
    EXPECT_EQ(tagged("bullet"), 1u);
}

// A choice made on the weapon button reaches the weapon and its look.
TEST_F(WeaponTest, SetWeaponTypeShowsExactlyOneLook) {
    const std::pair<WeaponType, const char*> looks[] = {
        {WeaponType::ROCKET, "ImgRocket"}, {WeaponType::GRENADE, "ImgGrenade"}, {WeaponType::BULLET, "ImgGun"}};
    for (auto [t, name] : looks) {
        weapon->setWeaponType(t);
        for (const char* img : {"ImgGun", "ImgGrenade", "ImgRocket"}) EXPECT_EQ(shown(img), img == name) << img;
    }
    weapon->setWeaponType(static_cast<WeaponType>(7));
    for (const char* img : {"ImgGun", "ImgGrenade", "ImgRocket"}) EXPECT_FALSE(shown(img)) << img;
}

// The road of one shot with the shipped figures: the player's gun, aimed by the finger at
// the ceiling's mirror image of an enemy's head, fires; the bullet ricochets off the
// ceiling into the head and the enemy dies by HEADSHOT.
TEST_F(WeaponTest, OneShotRicochetsOffTheCeilingIntoAHead) {
    runtime.destroyNow(weapon->gameObject());
    engine::GameObject* player = spawn("Player", {-3.f, -5.f, 0.f});
    // The shipped player holds its own weapon in its Gun child.
    weapon = player->find("Gun")->getComponentInChildren<Weapon1>(true);
    ASSERT_TRUE(weapon);
    engine::GameObject* enemy = spawn("Enemy", {2.5f, -5.f, 0.f});
    const float ceiling = 2.6f;  // its lower face
    box("Ceiling", "Wall", {0.f, ceiling + 0.5f}, {9.f, 1.f});
    frames(1);

    // Aim from the muzzle (which turns with the gun) at the head's mirror image.
    const engine::Vec2 head = enemy->find("Head")->transform().position().xy();
    const engine::Vec2 mirror{head.x, 2.f * ceiling - head.y};
    const engine::Vec2 w = weapon->transform().position().xy();
    const engine::Vec2 muzzleLocal = part("PosShot")->transform().localPosition().xy();
    engine::Vec2 dir = (mirror - w).normalized();
    for (int i = 0; i < 4; ++i) {
        const float a = std::atan2(dir.y, dir.x);
        const engine::Vec2 muzzle = w + engine::Vec2{muzzleLocal.x * std::cos(a) - muzzleLocal.y * std::sin(a),
                                                     muzzleLocal.x * std::sin(a) + muzzleLocal.y * std::cos(a)};
        dir = (mirror - muzzle).normalized();
    }
    release(w + dir * 6.f, 0.f);
    ASSERT_GT(framesUntil([&] { return !events->heard.empty() && events->heard.back() != "Shot:-"; }, 120), 0);
    EXPECT_EQ(events->heard, (std::vector<std::string>{"Shot:-", "EnemyKilled:HEADSHOT"}));
    EXPECT_EQ(soundCount("hit2"), 1u);
    EXPECT_FALSE(player->getComponent<game::Enemy>()->isDie);
    EXPECT_EQ(level->NumberOfMoves, 2);
}
