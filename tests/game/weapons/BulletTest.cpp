#include <cmath>
#include <functional>

#include "engine/physics/FixedJoint2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/PhuKien.h"
#include "game/weapons/Bomb.h"
#include "game/weapons/Bullet.h"
#include "tests/game/weapons/WeaponFixture.h"

using namespace weapontest;
using game::Bullet;
using EnemyType = game::EnumState::EnemyType;

namespace {

constexpr float kDegrees = 57.29578f;

class BulletTest : public WeaponWorld {
protected:
    // A bullet from the shipped template, flying along dir (unit length) from `from`.
    Bullet& fire(engine::Vec2 from, engine::Vec2 heading, int lives = 3, bool armed = false) {
        engine::GameObject* o = spawn("Bullet", {from.x, from.y, 0.f});
        Bullet& b = *o->getComponent<Bullet>();
        b.setMovingDir(heading);
        b.NumberOfLive = lives;
        b.active = armed;
        return b;
    }
    engine::Vec2 where(const Bullet& b) const { return b.transform().position().xy(); }
    static float angleOf(engine::Vec2 v) { return std::atan2(v.y, v.x) * kDegrees; }
};

}  // namespace

// The template's picture gives the probe: half the width of the bullet sprite (26 px at 100
// px per unit). A bullet at full length flies 75 units per second.
TEST_F(BulletTest, ProbeAndSpeedComeFromTheTemplate) {
    Bullet& b = fire({-4.f, 0.f}, {1.f, 0.f});
    frames(1);
    EXPECT_NEAR(b.probeRadius(), 0.13f, 1e-4f);
    EXPECT_NEAR(b.movingDir.length(), 1.5f, 1e-5f);
    engine::Vec2 before = where(b);
    frames(6);
    EXPECT_NEAR(where(b).x - before.x, 75.f * 6.f / 60.f, 1e-3f);
}

// A bullet coming in at 30 degrees to a flat wall leaves at the mirrored angle.
TEST_F(BulletTest, FlatWallReflectsAtTheMirroredAngle) {
    box("Wall", "Wall", {3.f, 0.f}, {1.f, 12.f});
    const float in = 30.f / kDegrees;
    Bullet& b = fire({0.125f, -2.f}, {std::cos(in), std::sin(in)});
    ASSERT_GT(framesUntil([&] { return soundCount("hit2") == 1; }, 20), 0);
    EXPECT_NEAR(angleOf(b.movingDir), 150.f, 1.f);
    EXPECT_NEAR(b.movingDir.length(), 1.5f, 1e-4f);
    EXPECT_EQ(b.NumberOfLive, 2);
    frames(10);
    EXPECT_EQ(soundCount("hit2"), 1u);  // it flies off; the wall is met once
    EXPECT_LT(where(b).x, 2.f);
}

// Six reflecting hits allowed: five reflections, and the sixth hit leaves it resting at
// that wall, gone one second later.
TEST_F(BulletTest, BounceBudgetEndsAtTheLastSurface) {
    box("Left", "Wall", {-3.f, 0.f}, {1.f, 6.f});
    box("Right", "Wall", {3.f, 0.f}, {1.f, 6.f});
    Bullet& b = fire({0.f, 0.f}, {1.f, 0.f}, 6);
    ASSERT_GT(framesUntil([&] { return soundCount("hit2") == 6; }, 60), 0);
    EXPECT_EQ(b.NumberOfLive, 0);
    // At a wall, the left or the right: the probe (0.15 ahead, radius 0.13) touches its face.
    engine::Vec2 rest = where(b);
    EXPECT_NEAR(std::fabs(rest.x) + 0.15f + 0.13f, 2.5f, 0.02f);
    engine::ObjectHandle h = b.gameObject().handle();
    int gone = framesUntil([&] { return runtime.get(h) == nullptr; }, 120);
    EXPECT_NEAR(gone, 61, 1);  // 1 s, counted from the frame after the hit
    EXPECT_EQ(soundCount("hit2"), 6u);
}

// A thin wall the bullet lands in is reported once: one sound, one reflection, and the
// bullet does not bounce about inside it.
TEST_F(BulletTest, ThinWallIsReportedOnce) {
    box("Thin", "Wall", {2.5f, 0.f}, {0.2f, 4.f});
    Bullet& b = fire({0.f, 0.1f}, {1.f, 0.f}, 6);
    frames(20);
    EXPECT_EQ(soundCount("hit2"), 1u);
    EXPECT_EQ(b.NumberOfLive, 5);
    EXPECT_LT(b.movingDir.x, 0.f);
}

// Out of every view it stops where it is, and is gone 3 s later.
TEST_F(BulletTest, LeavingTheViewStopsItAndItGoesThreeSecondsLater) {
    Bullet& b = fire({0.f, 8.f}, {0.f, 1.f});
    ASSERT_GT(framesUntil([&] { return b.stopped(); }, 30), 0);
    engine::Vec2 stopAt = where(b);
    EXPECT_GT(stopAt.y, 8.9f);
    engine::ObjectHandle h = b.gameObject().handle();
    int gone = framesUntil([&] {
        if (runtime.get(h)) {
            EXPECT_EQ(where(b), stopAt);  // it never moves again
        }
        return runtime.get(h) == nullptr;
    }, 400);
    EXPECT_NEAR(gone, 180, 1);
}

// The shooter's own parts are ignored for 0.1 s; a ricochet coming back later kills it.
TEST_F(BulletTest, FreshBulletSparesTheShooterButARicochetKillsIt) {
    engine::GameObject* player = spawn("Player", {0.f, 0.f, 0.f});
    ASSERT_TRUE(player);
    frames(1);
    box("Wall", "Wall", {5.f, 0.f}, {1.f, 6.f});
    Bullet& b = fire({-1.2f, -0.1f}, {1.f, 0.f});
    frames(2);  // through the figure's trunk while not yet armed
    EXPECT_TRUE(events->heard.empty());
    EXPECT_FALSE(player->getComponent<game::Enemy>()->isDie);
    ASSERT_GT(framesUntil([&] { return events->count("PlayerKilled:-") == 1; }, 30), 0);
    EXPECT_TRUE(b.active);
    EXPECT_EQ(b.NumberOfLive, 2);  // one reflection on the wall; none on the figure
}

// The reaction to each tag: sound, bounce, push strength (as the pushed body's velocity
// after one step: strength * 1.5 * 0.02 for 1 kg), and the death it causes. The bullet
// comes from the left along y = 0 and meets the target (0.35 to 0.65) on its second frame:
// what turns or stops it where its probe first touches it, anything else at x = 0.5.
TEST_F(BulletTest, TagTable) {
    struct Target {
        engine::GameObject* hit = nullptr;       // what the bullet meets
        engine::GameObject* measured = nullptr;  // the body whose push is checked
    };
    using Build = std::function<Target()>;
    const engine::Vec2 at{0.5f, 0.f};
    const engine::Vec2 small{0.3f, 0.3f};
    auto accessory = [&](const char* tag, bool protects, Figure& f) {
        engine::GameObject& hat = box("Hat", tag, at, small, 1.f, &f.enemy->gameObject());
        auto& pk = hat.addComponent<game::PhuKien>();
        pk.canProtect = protects;
        pk.pow = 0;  // its own knock-off push then has no sideways part
        auto& access = hat.addComponent<game::BodyAccess>();
        access.enemy.reset(f.enemy);
        access.bodyControler.reset(f.enemy->gameObject().getComponent<game::BodyControler>());
        return &hat;
    };
    auto headAt = [&](EnemyType type) { return figure("Evil", type, {0.5f, 3.f}, {0.5f, -3.f}, at); };
    auto headAway = [&](EnemyType type) { return figure("Evil", type, {0.5f, 3.f}, {0.5f, -3.f}, {0.5f, 6.f}); };
    // An accessory that protects gives way and stops being solid at once; the bounce comes
    // off what it was worn on when that is close behind, else off the accessory itself.
    auto headBehind = [&](EnemyType type) { return figure("Evil", type, {0.5f, 3.f}, {0.5f, -3.f}, {1.f, 0.f}); };
    auto handAt = [&](EnemyType type) { return figure("Evil", type, {0.5f, 3.f}, at, {0.5f, 6.f}); };
    auto plain = [&](const char* tag, float mass) { return &box("Target", tag, at, small, mass); };

    struct Row {
        const char* name;
        Build build;
        bool armed;
        std::vector<std::string> sounds;
        bool bounces;
        float pushStrength;  // signed: negative when the push comes after the bounce
        std::string event;
        size_t machines = 0;
        size_t glassHits = 0;
        bool targetGone = false;
    };
    const Row rows[] = {
        {"Wall", [&] { return Target{plain("Wall", 0.f), nullptr}; }, false, {"hit2"}, true, 0.f, ""},
        {"headshot", [&] { auto f = headAt(EnemyType::NORMAL); return Target{f.head, f.head}; }, true,
         {"blood hitting", "male-death"}, false, 700.f, "EnemyKilled:HEADSHOT"},
        {"headshot, skeleton", [&] { auto f = headAt(EnemyType::SKELETON); return Target{f.head, f.head}; }, true,
         {"blood hitting", "monster die"}, false, 200.f, "EnemyKilled:HEADSHOT"},
        {"headshot, not armed", [&] { auto f = headAt(EnemyType::NORMAL); return Target{f.head, f.head}; }, false,
         {}, false, 0.f, ""},
        {"phukien_head protecting",
         [&] { auto f = headBehind(EnemyType::NORMAL); auto* h = accessory("phukien_head", true, f); return Target{h, h}; },
         true, {"hit2"}, true, -500.f, ""},
        {"phukien_head giving way",
         [&] { auto f = headAway(EnemyType::NORMAL); return Target{accessory("phukien_head", false, f), f.head}; },
         true, {"blood hitting", "male-death"}, false, 1200.f, "EnemyKilled:HEADSHOT"},
        {"phukien_head giving way, skeleton",
         [&] { auto f = headAway(EnemyType::SKELETON); return Target{accessory("phukien_head", false, f), f.head}; },
         true, {"blood hitting", "monster die"}, false, 400.f, "EnemyKilled:HEADSHOT"},
        {"phukien_head, not armed",
         [&] { auto f = headAway(EnemyType::NORMAL); auto* h = accessory("phukien_head", true, f); return Target{h, h}; },
         false, {}, false, 0.f, ""},
        {"enemy", [&] { auto f = handAt(EnemyType::NORMAL); return Target{f.hand, f.body}; }, false,
         {"blood hitting", "male-death"}, false, 1000.f, "EnemyKilled:BULLET"},
        {"enemy, skeleton", [&] { auto f = handAt(EnemyType::SKELETON); return Target{f.hand, f.body}; }, false,
         {"blood hitting", "monster die"}, false, 500.f, "EnemyKilled:BULLET"},
        {"Switch",
         [&] {
             auto* s = plain("Switch", 1.f);
             s->addComponent<MachineSpy>();
             s->addComponent<MachineSpy>();
             return Target{s, s};
         },
         false, {"hit2"}, true, 400.f, "", 2},
        {"bomb",
         [&] {
             auto* b = plain("bomb", 0.f);
             b->addComponent<game::Bomb>();
             return Target{b, nullptr};
         },
         false, {"Explosion1"}, false, 0.f, "", 0, 0, true},
        {"Wooden with a sprite",
         [&] {
             auto* w = plain("Wooden", 1.f);
             w->addComponent<engine::SpriteRenderer>().setSprite("sprites/wood_crate");
             return Target{w, w};
         },
         false, {"hit2"}, true, 500.f, ""},
        {"Wooden glass",
         [&] {
             auto* w = plain("Wooden", 1.f);
             w->addComponent<engine::SpriteRenderer>().setSprite("sprites/glass_lv4");
             w->addComponent<GlassSpy>();
             return Target{w, w};
         },
         false, {"hit2"}, true, 0.f, "", 0, 1},
        {"Wooden without a sprite", [&] { auto* w = plain("Wooden", 1.f); return Target{w, w}; }, false, {"hit2"},
         false, 500.f, ""},
        {"terrain", [&] { auto* t = plain("terrain", 1.f); return Target{t, t}; }, false, {"hit2"}, true, 1000.f, ""},
        {"phukien protecting",
         [&] { auto f = headBehind(EnemyType::NORMAL); auto* h = accessory("phukien", true, f); return Target{h, h}; },
         true, {"hit2"}, true, -500.f, ""},
        {"phukien not protecting",
         [&] { auto f = headAway(EnemyType::NORMAL); auto* h = accessory("phukien", false, f); return Target{h, h}; },
         true, {"hit2"}, false, 500.f, ""},
        {"rope", [&] { return Target{plain("rope", 1.f), nullptr}; }, false, {"chain broken"}, false, 0.f, "", 0, 0,
         true},
        {"another tag", [&] { auto* o = plain("Untagged", 1.f); return Target{o, o}; }, false, {}, false, 0.f, ""},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<engine::ObjectHandle> before = runtime.roots();
        Target t = row.build();
        engine::ObjectHandle hitHandle = t.hit->handle();
        audio->clearPlayed();
        events->heard.clear();
        Bullet& b = fire({-2.f, 0.f}, {1.f, 0.f}, 3, row.armed);
        engine::ObjectHandle bulletHandle = b.gameObject().handle();
        frames(30);  // death sounds come 0.3 s after the hit

        EXPECT_EQ(sounds(), row.sounds);
        Bullet* live = runtime.get(bulletHandle) ? runtime.get(bulletHandle)->getComponent<Bullet>() : nullptr;
        ASSERT_TRUE(live);
        if (row.name == std::string("bomb")) {
            EXPECT_EQ(live->NumberOfLive, 0);
            EXPECT_TRUE(live->stopped());
        } else {
            EXPECT_EQ(live->NumberOfLive, row.bounces ? 2 : 3);
            EXPECT_EQ(live->movingDir.x < 0.f, row.bounces);
        }
        if (t.measured) {
            auto* rb = t.measured->getComponent<engine::RigidBody2D>();
            EXPECT_NEAR(rb->velocity().x, row.pushStrength * 1.5f * 0.02f, 0.05f);
        }
        EXPECT_EQ(events->heard, row.event.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.event});
        if (row.machines) {
            for (MachineSpy* m : t.hit->getComponents<MachineSpy>()) EXPECT_EQ(m->plays, 1);
        }
        if (row.glassHits) {
            const auto& hits = t.hit->getComponent<GlassSpy>()->hits;
            ASSERT_EQ(hits.size(), row.glassHits);
            EXPECT_EQ(hits[0].dame, 1);
            EXPECT_EQ(hits[0].move, (engine::Vec2{1.5f, 0.f}));
            EXPECT_NEAR(hits[0].at.x, 0.35f - 0.13f - 0.15f, 0.02f);  // where the probe touches it
        }
        EXPECT_EQ(runtime.get(hitHandle) == nullptr, row.targetGone);

        // Clear the row away for the next one.
        for (engine::ObjectHandle h : std::vector<engine::ObjectHandle>(runtime.roots()))
            if (std::find(before.begin(), before.end(), h) == before.end())
                if (engine::GameObject* o = runtime.get(h)) runtime.destroyNow(*o);
    }
}

// Through a figure it flies on unchanged, spending nothing, and pushes the trunk on every
// frame it overlaps a part.
TEST_F(BulletTest, PassesThroughFiguresPushingOnEveryFrameOfOverlap) {
    auto f = figure("Evil", EnemyType::NORMAL, {0.5f, 3.f}, {0.5f, 0.f}, {0.5f, 6.f});
    // A long arm: three frames of overlap at 1.25 units per frame.
    f.hand->getComponent<engine::BoxCollider2D>()->setSize({3.2f, 0.2f});
    f.hand->transform().setPosition({1.5f, 0.f, 0.f});
    Bullet& b = fire({-2.f, 0.f}, {1.f, 0.f}, 3);
    frames(8);
    EXPECT_EQ(b.NumberOfLive, 3);
    EXPECT_EQ(b.movingDir, (engine::Vec2{1.5f, 0.f}));
    EXPECT_EQ(events->heard, std::vector<std::string>{"EnemyKilled:BULLET"});
    EXPECT_EQ(soundCount("blood hitting"), 1u);  // the sound marks the kill only
    // Three pushes of 1000 on the trunk (each P.x + 1500 with P.x about 0 to 3).
    float v = f.body->getComponent<engine::RigidBody2D>()->velocity().x;
    EXPECT_GT(v, 3.f * 1500.f * 0.02f);
    EXPECT_LT(v, 3.f * 1504.f * 0.02f);
}

// A wall hit shakes the camera about one time in five; the sound plays every time.
TEST_F(BulletTest, WallShakesTheCameraOneTimeInFive) {
    box("Left", "Wall", {-3.f, 0.f}, {1.f, 6.f});
    box("Right", "Wall", {3.f, 0.f}, {1.f, 6.f});
    Bullet& b = fire({0.f, 0.f}, {1.f, 0.f}, 1000);
    int shakes = 0;
    for (int i = 0; i < 4 * 200; ++i) {
        shake->stop();
        size_t hitsBefore = soundCount("hit2");
        frames(1);
        if (soundCount("hit2") > hitsBefore && shake->isShaking()) ++shakes;
    }
    EXPECT_EQ(soundCount("hit2"), static_cast<size_t>(1000 - b.NumberOfLive));
    EXPECT_GT(shakes, 20);
    EXPECT_LT(shakes, 70);  // 200 hits, one in five: 40 expected
}

// A lift part that a level placed inside another object comes free into "Objects".
TEST_F(BulletTest, ChildElevIsFreedIntoTheLevel) {
    engine::GameObject& objects = runtime.createObject("Objects");
    engine::GameObject& lift = runtime.createObject("Lift");
    lift.transform().setPosition({0.25f, 0.f, 0.f});
    engine::GameObject& part = box("platformchildElev", "Wall", {0.5f, 0.f}, {0.3f, 2.f}, 0.f, &lift);
    fire({-2.f, 0.f}, {1.f, 0.f});
    frames(4);
    EXPECT_TRUE(engine::Log::contains("platformchildElev"));
    EXPECT_EQ(part.name(), "platform");
    EXPECT_EQ(part.parent(), &objects);
    EXPECT_NEAR(part.transform().position().x, 0.5f, 1e-5f);
    EXPECT_EQ(soundCount("hit2"), 1u);
}

// The shipped helmet protects: it is knocked off and pushed, and the bullet glances off
// the head beneath (the helmet stops being solid as it comes off); the wearer lives.
TEST_F(BulletTest, ProtectingHelmetTurnsTheBulletAndComesOff) {
    engine::GameObject* enemy = spawn("EnemyHelmet", {1.f, 0.f, 0.f});
    ASSERT_TRUE(enemy);
    frames(1);
    engine::GameObject* helmet = enemy->find("Helmet");
    auto* joint = helmet->getComponent<engine::FixedJoint2D>();
    ASSERT_TRUE(joint && joint->enabled());
    Bullet& b = fire({-3.33f, 0.62f}, {1.f, 0.f}, 3, true);
    ASSERT_GT(framesUntil([&] { return soundCount("hit2") == 1; }, 10), 0);
    EXPECT_FALSE(joint->enabled());
    EXPECT_EQ(b.NumberOfLive, 2);
    EXPECT_LT(b.movingDir.x, 0.f);
    EXPECT_GT(b.movingDir.y, 0.f);  // off the top of the round head
    frames(20);
    EXPECT_TRUE(events->heard.empty());
    EXPECT_FALSE(enemy->getComponent<game::Enemy>()->isDie);
    EXPECT_GT(helmet->getComponent<engine::RigidBody2D>()->velocity().length(), 1.f);
}

// A hostage shot through the trunk loses the level as the player's own death does:
// "PlayerKilled", never "EnemyKilled", with a woman's cry for a woman.
TEST_F(BulletTest, AShotHostageCriesAndLosesTheLevel) {
    const std::pair<const char*, const char*> hostages[] = {{"HostageMen", "male-nooo"},
                                                            {"HostageWomen", "oh no women"}};
    for (auto [templ, cry] : hostages) {
        SCOPED_TRACE(templ);
        engine::GameObject* hostage = spawn(templ, {1.f, 0.f, 0.f});
        ASSERT_TRUE(hostage);
        frames(1);
        audio->clearPlayed();
        events->heard.clear();
        const float trunk = hostage->find("Body")->transform().position().y;
        fire({-3.f, trunk}, {1.f, 0.f}, 3, true);
        frames(30);  // the cry comes 0.3 s after the death
        EXPECT_EQ(events->heard, std::vector<std::string>{"PlayerKilled:-"});
        EXPECT_EQ(sounds(), (std::vector<std::string>{"blood hitting", cry}));
        EXPECT_TRUE(hostage->getComponent<game::Enemy>()->isDie);
        runtime.destroyNow(*hostage);
        for (engine::GameObject* b : runtime.findAllWithTag("bullet")) runtime.destroyNow(*b);
    }
}

namespace {

// Everything created after `before` (roots), destroyed at once: the next case starts clean.
void clearSince(engine::Runtime& runtime, const std::vector<engine::ObjectHandle>& before) {
    for (engine::ObjectHandle h : std::vector<engine::ObjectHandle>(runtime.roots()))
        if (std::find(before.begin(), before.end(), h) == before.end())
            if (engine::GameObject* o = runtime.get(h)) runtime.destroyNow(*o);
}

}  // namespace

// A frame's move is longer than a thin wall is wide. Whatever the wall's width, the angle
// it is met at and the bullet's speed, the bullet turns off the wall's near face at the
// mirrored angle, once, and never gets past that face.
TEST_F(BulletTest, ThinWallsTurnItAtAnyAngleAndSpeed) {
    const float widths[] = {0.2f, 0.5f, 0.8f};
    const float angles[] = {0.f, 30.f, 60.f};  // from the wall's normal
    const float speeds[] = {25.f, 50.f, 100.f};  // 37.5, 75 and 150 units per second
    for (float width : widths)
        for (float angle : angles)
            for (float speed : speeds) {
                SCOPED_TRACE("width " + std::to_string(width) + ", angle " + std::to_string(angle) +
                             ", speed " + std::to_string(speed));
                std::vector<engine::ObjectHandle> before = runtime.roots();
                audio->clearPlayed();
                const float face = 3.f - width * 0.5f;
                box("Thin", "Wall", {3.f, 0.f}, {width, 16.f});
                const float a = angle / kDegrees;
                // Aimed to meet the face near y = 0 whatever the angle.
                Bullet& b = fire({0.f, -face * std::tan(a)}, {std::cos(a), std::sin(a)}, 6);
                b.speed = speed;
                float furthest = -100.f;
                for (int i = 0; i < 40 && !b.stopped(); ++i) {
                    frames(1);
                    furthest = std::max(furthest, where(b).x);
                }
                EXPECT_LT(furthest, face);
                EXPECT_EQ(soundCount("hit2"), 1u);
                EXPECT_EQ(b.NumberOfLive, 5);
                EXPECT_NEAR(angleOf(b.movingDir), 180.f - angle, 0.5f);
                clearSince(runtime, before);
            }
}

// Each hard thing meets the bullet however thin it is: the ones that turn it turn it, a
// bomb goes off and the bullet stops in front of it.
TEST_F(BulletTest, ThinHardThingsAreMetInsideAFramesMove) {
    struct Row {
        const char* tag;
        const char* sprite;  // for wood
        bool bomb;
    };
    const Row rows[] = {{"terrain", nullptr, false},
                        {"Switch", nullptr, false},
                        {"Wooden", "sprites/wood_crate", false},
                        {"bomb", nullptr, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        std::vector<engine::ObjectHandle> before = runtime.roots();
        audio->clearPlayed();
        engine::GameObject& thin = box("Thin", row.tag, {3.f, 0.f}, {0.2f, 4.f});
        if (row.sprite) thin.addComponent<engine::SpriteRenderer>().setSprite(row.sprite);
        if (row.bomb) thin.addComponent<game::Bomb>();
        // At 1.25 units a frame from x = 0 the probe reaches 2.78 and then 4.02: both miss
        // the piece at 2.9 to 3.1 unless the move is swept.
        Bullet& b = fire({0.f, 0.f}, {1.f, 0.f}, 3);
        float furthest = -100.f;
        for (int i = 0; i < 8; ++i) {
            frames(1);
            if (runtime.get(b.gameObject().handle())) furthest = std::max(furthest, where(b).x);
        }
        EXPECT_LT(furthest, 2.9f);
        if (row.bomb) {
            EXPECT_EQ(sounds(), std::vector<std::string>{"Explosion1"});
            EXPECT_TRUE(b.stopped());
        } else {
            EXPECT_EQ(soundCount("hit2"), 1u);
            EXPECT_EQ(b.NumberOfLive, 2);
            EXPECT_LT(b.movingDir.x, 0.f);
        }
        clearSince(runtime, before);
    }
}

// Along the ground at a wall's foot. Skimming the ground spends nothing and does not hide
// the wall; a shot that comes down onto the ground just before the wall turns off the ground
// and then off the wall. Neither gets through the wall.
TEST_F(BulletTest, ShotsSkimmingTheGroundDoNotPassAWallAtItsFoot) {
    struct Row {
        const char* name;
        engine::Vec2 from;
        float angle;  // degrees; negative: downwards
        int hits;     // reflecting hits until it flies back to the left
    };
    const Row rows[] = {{"skimming, the probe in the ground", {-2.f, 0.07f}, 0.f, 1},
                        {"skimming just clear of the ground", {-2.f, 0.15f}, 0.f, 1},
                        {"coming down at the wall's foot", {-0.1f, 0.6f}, -10.f, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<engine::ObjectHandle> before = runtime.roots();
        audio->clearPlayed();
        box("Ground", "terrain", {0.f, -1.f}, {12.f, 2.f});
        box("Thin", "Wall", {3.f, 2.f}, {0.2f, 4.f});  // stands on the ground, from y = 0 up
        const float a = row.angle / kDegrees;
        Bullet& b = fire(row.from, {std::cos(a), std::sin(a)}, 6);
        float furthest = -100.f;
        for (int i = 0; i < 12; ++i) {
            frames(1);
            furthest = std::max(furthest, where(b).x);
        }
        EXPECT_LT(furthest, 2.9f);
        EXPECT_EQ(soundCount("hit2"), static_cast<size_t>(row.hits));
        EXPECT_EQ(b.NumberOfLive, 6 - row.hits);
        EXPECT_LT(b.movingDir.x, 0.f);
        EXPECT_GE(where(b).y, 0.f);  // it never sinks into the ground
        clearSince(runtime, before);
    }
}
