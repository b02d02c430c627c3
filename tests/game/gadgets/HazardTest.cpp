#include <string>

#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gadgets/AutoDestroy.h"
#include "game/gadgets/AutoFixedJoin.h"
#include "game/gadgets/AutoHingeJoin.h"
#include "game/gadgets/Blade.h"
#include "game/gadgets/LightAlert.h"
#include "game/gadgets/LinRender.h"
#include "tests/game/weapons/WeaponFixture.h"

using namespace weapontest;
using EnemyType = game::EnumState::EnemyType;

namespace {

class HazardTest : public WeaponWorld {
protected:
    engine::GameObject* piece(const std::string& name, engine::Vec2 at) {
        engine::GameObject* o = spawn("templates/gadgets/" + name, {at.x, at.y, 0.f});
        frames(1);
        return o;
    }
    static std::string look(engine::GameObject& o) { return o.getComponent<engine::SpriteRenderer>()->sprite().name; }
    static engine::Collision touch(engine::GameObject* other) {
        engine::Collision c;
        c.other = other;
        c.otherBody = other;
        return c;
    }
};

}  // namespace

// A blade kills a living figure by its trunk or its head ("COLLIDER") and shows blood; a
// dead figure sliding onto a clean blade changes nothing, nor does a figure part without a
// figure (though a head still rings).
TEST_F(HazardTest, ABladeKillsTheLivingOnly) {
    struct Case {
        const char* touching;  // "body", "head" or "stray"
        bool deadAlready;
        bool kills;
        size_t sounds;
    };
    for (const Case& c : {Case{"body", false, true, 1}, Case{"head", false, true, 1}, Case{"body", true, false, 0},
                          Case{"head", true, false, 1}, Case{"stray", false, false, 0}}) {
        SCOPED_TRACE(testing::Message() << c.touching << " dead " << c.deadAlready);
        engine::GameObject* blade = piece("Blade", {3.f, 0.f});
        Figure f = figure("Evil", EnemyType::NORMAL, {0.f, 0.f}, {0.4f, 0.f}, {0.f, 0.5f});
        frames(1);
        if (c.deadAlready) f.enemy->Die({0.f, 0.f}, game::EnumState::DieType::BULLET);
        events->heard.clear();
        audio->clearPlayed();
        engine::GameObject& stray = runtime.createObject("Stray");
        stray.setTag("enemy");
        engine::GameObject* other = std::string(c.touching) == "head" ? f.head : std::string(c.touching) == "body" ? f.body : &stray;
        blade->getComponent<game::Blade>()->onContactBegin(touch(other));
        EXPECT_EQ(events->count("EnemyKilled:COLLIDER"), c.kills ? 1u : 0u);
        EXPECT_EQ(look(*blade), c.kills ? "sprites/blade_blood" : "sprites/blade");
        EXPECT_EQ(soundCount("blood hitting"), c.sounds);
        runtime.destroyNow(*blade);
        runtime.destroyNow(f.enemy->gameObject());
        runtime.destroyNow(stray);
    }
}

// A shipped enemy falling into a destroy zone dies with "COLLIDER" when its trunk enters,
// and the whole figure is gone a second later.
TEST_F(HazardTest, AFigureFallingIntoADestroyZoneDiesAndGoesASecondLater) {
    piece("DestroyZone", {0.f, -3.f});
    engine::GameObject* enemy = spawn("Enemy", {0.f, 0.f, 0.f});
    frames(1);
    enemy->getComponent<game::BodyControler>()->setBodyToDynamic();  // knocked off its feet
    const engine::ObjectHandle h = enemy->handle();
    const int died = framesUntil([&] { return events->count("EnemyKilled:COLLIDER") == 1; }, 180);
    ASSERT_GT(died, 0);
    EXPECT_EQ(events->heard.size(), 1u);  // killed once, though several parts fall in
    const int gone = framesUntil([&] { return runtime.get(h) == nullptr; }, 120);
    EXPECT_NEAR(gone, 60, 2);
}

// Sticky joints take the first body that reaches them, and only that one.
TEST_F(HazardTest, StickyJointsJoinOnlyTheFirstBody) {
    for (const char* templ : {"StickyFixed", "StickyHinge"}) {
        SCOPED_TRACE(templ);
        engine::GameObject* pad = piece(templ, {0.f, 0.f});
        engine::GameObject& first = box("First", "Wooden", {-2.f, 0.f}, {0.3f, 0.3f}, 1.f);
        engine::GameObject& second = box("Second", "Wooden", {0.3f, 2.f}, {0.3f, 0.3f}, 1.f);
        first.getComponent<engine::RigidBody2D>()->setVelocity({4.f, 0.f});
        auto* sticky = pad->getComponent<game::AutoFixedJoin>();
        auto* pivot = pad->getComponent<game::AutoHingeJoin>();
        ASSERT_GT(framesUntil([&] { return sticky ? sticky->isConnected : pivot->isConnected; }, 120), 0);
        second.getComponent<engine::RigidBody2D>()->setVelocity({0.f, -4.f});  // through the pad, clear of the first
        seconds(1.5f);
        engine::Joint2D* joint = pad->getComponent<engine::FixedJoint2D>();
        if (!joint) joint = pad->getComponent<engine::HingeJoint2D>();
        ASSERT_TRUE(joint);
        EXPECT_EQ(joint->getConnectedBody(), first.getComponent<engine::RigidBody2D>());
        // Caught where it met the pad: it no longer flies on to the right.
        EXPECT_LT(first.transform().position().x, 0.6f);
        EXPECT_LT(second.transform().position().y, -2.f);  // passed through: nothing holds it
        runtime.destroyNow(*pad);
        runtime.destroyNow(first);
        runtime.destroyNow(second);
    }
}

// An alarm light swaps between its colour and grey at every whole second of scene time,
// until a machine blacks it out; one placed black never blinks.
TEST_F(HazardTest, AnAlarmLightBlinksEverySecondUntilBlackedOut) {
    engine::GameObject* lamp = piece("AlarmLight", {0.f, 0.f});
    auto* sprite = lamp->getComponent<engine::SpriteRenderer>();
    auto* alert = lamp->getComponent<game::LightAlert>();
    const engine::Color own = alert->colorDefault;
    ASSERT_NE(own, engine::Color::black());
    std::vector<double> changes;
    engine::Color last = sprite->color;
    for (int i = 0; i < 60 * 4; ++i) {
        frames(1);
        if (sprite->color != last) {
            changes.push_back(runtime.time().timeSinceLevelLoad);
            last = sprite->color;
        }
    }
    ASSERT_GE(changes.size(), 3u);
    for (size_t i = 1; i < changes.size(); ++i) EXPECT_NEAR(changes[i] - changes[i - 1], 1.0, 1.0 / 60 + 1e-4);
    EXPECT_TRUE(sprite->color == own || sprite->color == alert->colorHide);

    sprite->color = engine::Color::black();
    seconds(2.5f);
    EXPECT_EQ(sprite->color, engine::Color::black());
    EXPECT_FALSE(alert->isActive);

    engine::GameObject* dark = spawn("templates/gadgets/AlarmLight", {2.f, 0.f, 0.f});
    dark->getComponent<engine::SpriteRenderer>()->color = engine::Color::black();
    seconds(2.5f);
    EXPECT_FALSE(dark->getComponent<game::LightAlert>()->isActive);
    EXPECT_EQ(dark->getComponent<engine::SpriteRenderer>()->color, engine::Color::black());
}

// A rope line runs from the object to its target as the target moves; once the target is
// gone it disappears for good.
TEST_F(HazardTest, ARopeLineFollowsItsTargetAndVanishesWithIt) {
    engine::GameObject& anchor = runtime.createObject("Anchor");
    anchor.transform().setPosition({1.f, 3.f, 0.f});
    auto& line = anchor.addComponent<engine::LineRenderer>();
    auto& rope = anchor.addComponent<game::LinRender>();
    engine::GameObject& end = runtime.createObject("End");
    rope.target = end.handle();
    for (engine::Vec3 at : {engine::Vec3{0.f, 0.f, 0.f}, engine::Vec3{-2.f, 1.5f, 4.f}}) {
        end.transform().setPosition(at);
        frames(1);
        ASSERT_EQ(line.positionCount(), 2u);
        EXPECT_EQ(line.positions[0], (engine::Vec3{1.f, 3.f, 0.f}));
        EXPECT_EQ(line.positions[1], (engine::Vec3{at.x, at.y, -6.f}));
    }
    runtime.destroy(end);
    frames(2);
    EXPECT_TRUE(rope.deactive);
    EXPECT_FALSE(line.enabled());
    line.setEnabled(true);  // nothing brings it back
    frames(2);
    EXPECT_TRUE(rope.deactive);
}

// Self-destruct: the object goes `time` seconds after it first becomes active.
TEST_F(HazardTest, AutoDestroyRemovesItsObjectOnTime) {
    engine::GameObject& o = runtime.createObject("Spark");
    o.addComponent<game::AutoDestroy>().time = 0.5f;
    const engine::ObjectHandle h = o.handle();
    EXPECT_NEAR(framesUntil([&] { return runtime.get(h) == nullptr; }, 120), 31, 1);
}
