#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/Enemy.h"
#include "game/characters/Eye.h"
#include "game/characters/ImpactForceTriger.h"
#include "game/characters/Mouth.h"
#include "game/level/ReflectObjectController.h"
#include "tests/game/characters/FigureFixture.h"

using namespace chartest;
using game::Enemy;
using DieType = game::EnumState::DieType;
using EnemyType = game::EnumState::EnemyType;

namespace {

class EnemyTest : public FigureTest {
protected:
    Enemy& figure(const std::string& templ, engine::Vec3 at = {}) {
        engine::GameObject* o = spawn(templ, at);
        EXPECT_TRUE(o);
        frames(1);
        return *o->getComponent<Enemy>();
    }
    engine::GameObject& part(Enemy& e, const char* name) { return *e.gameObject().find(name); }
    // Knocks a part with a contact of the given summed impulse, as the physics layer would.
    void knockPart(Enemy& e, const char* name, float impulse) {
        part(e, name).getComponent<game::ImpactForceTriger>()->onContactBegin(knock(impulse));
    }
    int splashes(Enemy& e) {
        int n = 0;
        engine::GameObject* body = runtime.get(e.body);
        for (size_t i = 0; i < body->childCount(); ++i) n += body->child(i)->name() == "BloodSplash (Copy)";
        return n;
    }
};

}  // namespace

// Every cause and every kind of figure: the right event once, with the cause's name, and
// the kind's own sound once, 0.3 s after the death.
TEST_F(EnemyTest, DeathRaisesItsEventAndSoundOnce) {
    struct Case {
        const char* templ;
        DieType cause;
        const char* event;
        const char* sound;
    };
    const Case cases[] = {
        {"Enemy", DieType::BULLET, "EnemyKilled:Enemy (Copy):BULLET", "male-death"},
        {"Enemy", DieType::BOMB, "EnemyKilled:Enemy (Copy):BOMB", "male-death"},
        {"Enemy", DieType::COLLIDER, "EnemyKilled:Enemy (Copy):COLLIDER", "male-death"},
        {"Enemy", DieType::HEADSHOT, "EnemyKilled:Enemy (Copy):HEADSHOT", "male-death"},
        {"EnemyZombie", DieType::BULLET, "EnemyKilled:EnemyZombie (Copy):BULLET", "monster die"},
        {"EnemySkeleton", DieType::HEADSHOT, "EnemyKilled:EnemySkeleton (Copy):HEADSHOT", "monster die"},
        {"EnemyWomen", DieType::BOMB, "EnemyKilled:EnemyWomen (Copy):BOMB", "women die"},
        // The player's figure and hostages lose the level, whatever killed them.
        {"HostageMen", DieType::BULLET, "PlayerKilled:HostageMen (Copy):-", "male-nooo"},
        {"HostageWomen", DieType::BOMB, "PlayerKilled:HostageWomen (Copy):-", "oh no women"},
        {"Player", DieType::BULLET, "PlayerKilled:Player (Copy):-", "male-nooo"},
        {"PlayerKing", DieType::COLLIDER, "PlayerKilled:PlayerKing (Copy):-", "male-nooo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templ) + " " + std::string(game::EnumState::name(c.cause)));
        Enemy& e = figure(c.templ);
        deaths->heard.clear();
        audio->clearPlayed();
        e.Die({1.f, 0.f}, c.cause);
        e.Die({1.f, 0.f}, c.cause);
        e.Die({0.f, 0.f}, DieType::BOMB);
        EXPECT_TRUE(e.IsDie());
        EXPECT_EQ(deaths->heard, std::vector<std::string>{c.event});
        EXPECT_TRUE(audio->played().empty());  // not yet: the sound waits 0.3 s
        seconds(0.5f);
        ASSERT_EQ(sounds(), std::vector<std::string>{c.sound});
        const engine::SoundPlay& play = audio->played().front();
        EXPECT_FLOAT_EQ(play.delay, 0.3f);
        EXPECT_FLOAT_EQ(play.pitch, 1.f);
        EXPECT_NEAR(play.startedAt - play.requestedAt, 0.3, kFrame);
        runtime.destroyNow(e.gameObject());
    }
}

// The cry is a woman's for a woman, hostage or player, and a man's otherwise.
TEST_F(EnemyTest, CriesFollowTheFiguresType) {
    for (EnemyType t : {EnemyType::NORMAL, EnemyType::ZOMBIE, EnemyType::SKELETON, EnemyType::HOSTAGE_MEN})
        EXPECT_EQ(Enemy::cry(t), "male-nooo") << game::EnumState::name(t);
    EXPECT_EQ(Enemy::cry(EnemyType::WOMEN), "oh no women");
    EXPECT_EQ(Enemy::cry(EnemyType::HOSTAGE_WOMEN), "oh no women");

    Enemy& player = figure("Player");
    player.enemytype = EnemyType::WOMEN;
    player.Die({}, DieType::BULLET);
    seconds(0.5f);
    EXPECT_EQ(sounds(), std::vector<std::string>{"oh no women"});
}

// A figure with no known tag dies quietly: no event, no sound, but it is dead.
TEST_F(EnemyTest, AnUntaggedFigureDiesWithoutAReport) {
    Enemy& e = figure("Enemy");
    e.gameObject().setTag("Untagged");
    e.Die({}, DieType::BULLET);
    seconds(0.5f);
    EXPECT_TRUE(e.isDie);
    EXPECT_TRUE(deaths->heard.empty());
    EXPECT_TRUE(sounds().empty());
}

// A knock kills at heath exactly, not just below; the killing knock plays its sound, logs,
// turns the figure loose, pushes the part and makes blood; the level's pause and a dead
// figure ignore knocks.
TEST_F(EnemyTest, KnocksKillAtHeathAndAbove) {
    struct Case {
        float impulse;
        int heath;
        bool active;
        bool kills;
    };
    const Case cases[] = {
        {9.99f, 10, true, false}, {10.f, 10, true, true}, {25.f, 10, true, true},
        {14.9f, 15, true, false}, {15.f, 15, true, true}, {100.f, 10, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.impulse) + " vs " + std::to_string(c.heath));
        Enemy& e = figure("Enemy");
        e.heath = c.heath;
        deaths->heard.clear();
        audio->clearPlayed();
        engine::Log::clear();
        game::LevelManager::isActive = c.active;
        knockPart(e, "LegLowerR", c.impulse);
        game::LevelManager::isActive = true;
        EXPECT_EQ(e.isDie, c.kills);
        auto* leg = part(e, "LegLowerR").getComponent<engine::RigidBody2D>();
        if (c.kills) {
            EXPECT_EQ(deaths->heard, std::vector<std::string>{"EnemyKilled:Enemy (Copy):COLLIDER"});
            EXPECT_EQ(sounds(), std::vector<std::string>{"blood hitting"});
            EXPECT_TRUE(engine::Log::contains("spawmBlood4"));
            EXPECT_EQ(leg->getBodyType(), engine::BodyType::Dynamic);
            EXPECT_EQ(splashes(e), 1);
            frames(2);  // the push: the figure's x plus 1000, at the part's centre
            EXPECT_GT(leg->velocity().x, 5.f);
        } else {
            EXPECT_TRUE(deaths->heard.empty());
            EXPECT_TRUE(sounds().empty());
            EXPECT_EQ(leg->getBodyType(), engine::BodyType::Kinematic);
            EXPECT_EQ(splashes(e), 0);
        }
        // A second knock on a dead or spared figure changes nothing more.
        knockPart(e, "Body", 5.f);
        EXPECT_EQ(deaths->heard.size(), c.kills ? 1u : 0u);
        runtime.destroyNow(e.gameObject());
    }
}

// A real fall: a heavy crate dropped on a standing enemy's head kills it (its knock is
// about 30, three times heath), a light one set down gently does not (about 0.4).
TEST_F(EnemyTest, RealCratesKillByWeightAndHeightOnly) {
    struct Case {
        float mass;
        float dropHeight;  // above the top of the head
        bool kills;
    };
    for (const Case& c : {Case{4.f, 3.f, true}, Case{0.3f, 0.1f, false}}) {
        SCOPED_TRACE(c.mass);
        Enemy& e = figure("Enemy");
        deaths->heard.clear();
        engine::GameObject& crate = runtime.createObject("Crate");
        crate.transform().setPosition({0.f, 0.70f + 0.25f + c.dropHeight, 0.f});
        crate.addComponent<engine::RigidBody2D>().setMass(c.mass);
        crate.addComponent<engine::BoxCollider2D>().setSize({0.5f, 0.5f});
        seconds(1.5f);
        EXPECT_EQ(e.isDie, c.kills);
        EXPECT_EQ(deaths->heard.size(), c.kills ? 1u : 0u);
        if (c.kills) {
            EXPECT_EQ(deaths->heard, std::vector<std::string>{"EnemyKilled:Enemy (Copy):COLLIDER"});
        }
        runtime.destroyNow(crate);
        runtime.destroyNow(e.gameObject());
    }
}

// What a death knocks off depends on its cause: a bullet only what is worn on the body, the
// other causes what is worn on the head too. Dropped pieces are released, pushed and start
// their knock-off routine.
TEST_F(EnemyTest, AccessoriesDropByCause) {
    for (DieType cause : {DieType::BULLET, DieType::BOMB, DieType::COLLIDER, DieType::HEADSHOT}) {
        SCOPED_TRACE(std::string(game::EnumState::name(cause)));
        Enemy& e = figure("EnemyVest");  // a vest ("phukien") and sunglasses ("phukien_head")
        engine::GameObject& vest = part(e, "Vest");
        engine::GameObject& glasses = part(e, "Sunglasses");
        e.Die({1.f, 0.f}, cause);
        EXPECT_FALSE(vest.getComponent<engine::FixedJoint2D>()->enabled());
        EXPECT_FALSE(vest.getComponent<engine::BoxCollider2D>()->enabled());  // passing through for 0.3 s
        bool headToo = cause != DieType::BULLET;
        EXPECT_EQ(glasses.getComponent<engine::FixedJoint2D>()->enabled(), !headToo);
        frames(3);
        // (x + 100 * dir.x, y + 100 * dir.y) on a 0.5 kg vest: about 4 units/s to the right.
        EXPECT_GT(vest.getComponent<engine::RigidBody2D>()->velocity().x, 3.f);
        seconds(0.35f);
        EXPECT_TRUE(vest.getComponent<engine::BoxCollider2D>()->enabled());
        runtime.destroyNow(e.gameObject());
    }
}

// The face shows death, and a scripted movement stops where it is.
TEST_F(EnemyTest, DeathClosesTheEyesChangesTheMouthAndStopsTheMovement) {
    game::ActionData move;
    move.ActionType = 1;
    move.EndValue = {5.f, 0.f, 0.f};
    move.ActionTime = 2.f;
    engine::GameObject* object = spawn("Enemy");
    object->getComponent<game::ReflectObjectController>()->OnSetupActionData(move);
    Enemy& moving = *object->getComponent<Enemy>();
    seconds(0.5f);
    float x = moving.transform().position().x;
    EXPECT_GT(x, 0.5f);
    moving.Die({}, DieType::BULLET);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(moving.transform().position().x, x);

    auto* eyes = moving.eye.get();
    for (auto& r : eyes->eyes) EXPECT_EQ(r->sprite().name, "sprites/eye_die");
    EXPECT_EQ(moving.mouth->gameObject().getComponent<engine::SpriteRenderer>()->sprite().name, "sprites/mouth_die");
}

// A killed skeleton loses each limb (name with "Leg" or "hand" and an enabled hinge) on a
// coin toss per child, in child order; trunk and head stay joined.
TEST_F(EnemyTest, KilledSkeletonsLoseLimbsOnACoinTossPerChild) {
    int lost = 0, limbs = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        Enemy& e = figure("EnemySkeleton");
        engine::GameObject& figureObject = e.gameObject();
        engine::Random::seed(seed);
        e.Die({}, DieType::BULLET);
        engine::Random::seed(seed);
        for (size_t i = 0; i < figureObject.childCount(); ++i) {
            engine::GameObject* child = figureObject.child(i);
            bool coin = engine::Random::range(0, 2) == 1;
            bool limb = child->name().find("Leg") != std::string::npos || child->name().find("hand") != std::string::npos;
            auto* hinge = child->getComponent<engine::HingeJoint2D>();
            if (!hinge) continue;
            EXPECT_EQ(hinge->enabled(), !(coin && limb)) << child->name();
            limbs += limb;
            lost += !hinge->enabled();
        }
        runtime.destroyNow(figureObject);
    }
    EXPECT_EQ(limbs, 20 * 8);
    EXPECT_GT(lost, 50);
    EXPECT_LT(lost, 110);

    // Other kinds never lose limbs.
    Enemy& zombie = figure("EnemyZombie");
    zombie.Die({}, DieType::BOMB);
    for (auto* h : zombie.gameObject().getComponentsInChildren<engine::HingeJoint2D>()) EXPECT_TRUE(h->enabled());
}

// At most two splashes per figure, never two within 0.7 s; each is under the trunk at the
// hit's x and y, and goes after a while.
TEST_F(EnemyTest, BloodIsRationed) {
    Enemy& e = figure("Enemy");
    e.spawmBlood({0.1f, 0.2f, 0.f});
    e.spawmBlood({0.1f, 0.2f, 0.f});
    EXPECT_EQ(splashes(e), 1);
    engine::GameObject* body = runtime.get(e.body);
    engine::Vec3 at = body->child(body->childCount() - 1)->transform().position();
    EXPECT_FLOAT_EQ(at.x, 0.1f);
    EXPECT_FLOAT_EQ(at.y, 0.2f);
    EXPECT_FLOAT_EQ(at.z, -10.f);
    seconds(0.65f);
    e.spawmBlood({});
    EXPECT_EQ(splashes(e), 1);
    seconds(0.1f);
    e.spawmBlood({});
    EXPECT_EQ(splashes(e), 2);
    seconds(1.f);
    e.spawmBlood({});
    EXPECT_EQ(e.numberBlood, 2);
    EXPECT_EQ(splashes(e), 2);
    seconds(Enemy::kEffectSeconds);
    EXPECT_EQ(splashes(e), 0);
}

// A headshot effect appears where the bullet was, unrotated, and goes after a while.
TEST_F(EnemyTest, HeadshotEffectAppearsAtTheHit) {
    Enemy& e = figure("Enemy");
    e.headshot({0.3f, 0.5f, 0.f}, {1.f, 0.f});
    engine::GameObject* effect = runtime.find("HeadshotEffect (Copy)");
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->parent(), nullptr);
    EXPECT_FLOAT_EQ(effect->transform().position().x, 0.3f);
    EXPECT_FLOAT_EQ(effect->transform().position().y, 0.5f);
    engine::ObjectHandle h = effect->handle();
    seconds(Enemy::kEffectSeconds + 0.1f);
    EXPECT_FALSE(runtime.get(h));
}

// A parachuting figure sinks slowly and goes 12 s after it appeared; killed, it drops its
// parachute, falls fast and goes 5 s later.
TEST_F(EnemyTest, ParachutersLiveTwelveSecondsAndFiveAfterDeath) {
    engine::GameObject* floater = spawn("EnemyParachute", {0.f, 20.f, 0.f});
    engine::ObjectHandle h = floater->handle();
    frames(2);
    for (auto* rb : floater->getComponentsInChildren<engine::RigidBody2D>())
        EXPECT_FLOAT_EQ(rb->gravityScale, 0.1f) << rb->gameObject().name();
    seconds(11.9f);
    ASSERT_TRUE(runtime.get(h));
    seconds(0.15f);
    EXPECT_FALSE(runtime.get(h));

    engine::GameObject* shot = spawn("EnemyParachute", {0.f, 20.f, 0.f});
    engine::ObjectHandle s = shot->handle();
    Enemy* e = shot->getComponent<Enemy>();
    engine::ObjectHandle chute = e->Parachut;
    ASSERT_TRUE(runtime.get(chute));
    seconds(2.f);
    e->Die({}, DieType::BULLET);
    frames(1);
    EXPECT_FALSE(runtime.get(chute));
    for (auto* rb : shot->getComponentsInChildren<engine::RigidBody2D>()) EXPECT_FLOAT_EQ(rb->gravityScale, 3.f);
    seconds(4.9f);
    ASSERT_TRUE(runtime.get(s));
    seconds(0.15f);
    EXPECT_FALSE(runtime.get(s));
}
