#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "game/characters/Enemy.h"
#include "game/characters/PhuKien.h"
#include "game/menus/MainMenu.h"
#include "tests/game/characters/FigureFixture.h"

using namespace chartest;
using game::PhuKien;

namespace {

class PhuKienTest : public FigureTest {
protected:
    // A figure wearing a protecting helmet (0.3 kg, fixed to the head).
    PhuKien& helmet() {
        engine::GameObject* figure = spawn("EnemyHelmet", {0.f, 0.f, 0.f});
        frames(1);
        enemy = figure->getComponent<game::Enemy>();
        return *figure->find("Helmet")->getComponent<PhuKien>();
    }
    static bool worn(PhuKien& p) { return p.gameObject().getComponent<engine::FixedJoint2D>()->enabled(); }
    static engine::BoxCollider2D& box(PhuKien& p) { return *p.gameObject().getComponent<engine::BoxCollider2D>(); }
    static engine::RigidBody2D& rb(PhuKien& p) { return *p.gameObject().getComponent<engine::RigidBody2D>(); }

    // A main menu with a level manager, whose state says whether the level is decided.
    game::LevelManager& levelManager() {
        engine::GameObject& o = runtime.createObject("LevelManager");
        auto& level = o.addComponent<game::LevelManager>();
        o.addComponent<game::MainMenu>().levelManager.reset(&level);
        level.NumberOfMoves = 3;
        return level;
    }

    game::Enemy* enemy = nullptr;
};

}  // namespace

// A knock of 3 or more on a worn accessory knocks it off; 2.9 does not, nor anything while
// the level is not active.
TEST_F(PhuKienTest, KnocksOfThreeKnockItOff) {
    struct Case {
        float impulse;
        bool active;
        bool off;
    };
    for (const Case& c : {Case{3.f, true, true}, Case{2.9f, true, false}, Case{12.f, true, true}, Case{12.f, false, false}}) {
        SCOPED_TRACE(std::to_string(c.impulse) + (c.active ? "" : " inactive"));
        PhuKien& p = helmet();
        game::LevelManager::isActive = c.active;
        p.onContactBegin(knock(c.impulse));
        game::LevelManager::isActive = true;
        EXPECT_EQ(worn(p), !c.off);
        EXPECT_EQ(p.removing, c.off);
        EXPECT_EQ(box(p).enabled(), !c.off);
        frames(3);
        if (c.off) {
            EXPECT_GT(rb(p).velocity().y, 3.f);  // (x, y + 100) on 0.3 kg: about 6.7 units/s up
        }
        runtime.destroyNow(enemy->gameObject());
    }
}

// A bullet's knock: released and pushed with pow times the bullet's direction sideways and
// 100 up, the accessory's own position added, at the bullet's point. A loose one is not
// pushed again.
TEST_F(PhuKienTest, ABulletKnocksItOffWithItsPow) {
    PhuKien& p = helmet();
    engine::Vec2 at = p.transform().position().xy();
    p.RemoveFormHead({1.f, 0.f}, {at.x - 0.1f, at.y});
    EXPECT_FALSE(worn(p));
    frames(2);
    const float mass = rb(p).getMass();
    EXPECT_NEAR(rb(p).velocity().x, (at.x + 500.f) * 0.02f / mass, 0.01f);
    EXPECT_NEAR(rb(p).velocity().y, (at.y + 100.f) * 0.02f / mass, 0.5f);  // less a step or two of gravity

    float vx = rb(p).velocity().x;
    p.RemoveFormHead({1.f, 0.f}, at);
    frames(2);
    EXPECT_FLOAT_EQ(rb(p).velocity().x, vx);
}

// Once the level is decided (no shots left, won, or the player dead) a knock still releases
// and pushes, but the colliders no longer blink.
TEST_F(PhuKienTest, AfterTheLevelIsDecidedNothingBlinks) {
    game::LevelManager& level = levelManager();
    for (int decided = 0; decided < 3; ++decided) {
        SCOPED_TRACE(decided);
        level.NumberOfMoves = decided == 0 ? 0 : 2;
        level.isWin = decided == 1;
        level.playerDie = decided == 2;
        PhuKien& p = helmet();
        p.RemoveFormHead({-1.f, 0.f}, p.transform().position().xy());
        EXPECT_FALSE(worn(p));
        EXPECT_FALSE(p.removing);
        EXPECT_TRUE(box(p).enabled());
        frames(2);
        EXPECT_LT(rb(p).velocity().x, -10.f);  // pushed, though it now bumps into the head it sat on
        runtime.destroyNow(enemy->gameObject());
    }
    // Still open: the same knock blinks.
    level.NumberOfMoves = 2;
    level.isWin = level.playerDie = false;
    PhuKien& p = helmet();
    p.RemoveFormHead({-1.f, 0.f}, {});
    EXPECT_TRUE(p.removing);
    EXPECT_FALSE(box(p).enabled());
}

// The knock-off routine: colliders off for 0.3 s, then back as solid ones; a small
// accessory runs it once, a big one again after each run.
TEST_F(PhuKienTest, TheRoutineBlinksTheCollidersOnceUnlessBig) {
    PhuKien& p = helmet();
    box(p).setTrigger(true);
    p.OnlyRemove();
    EXPECT_TRUE(worn(p));  // no release, no push
    EXPECT_FALSE(box(p).enabled());
    seconds(0.28f);
    EXPECT_FALSE(box(p).enabled());
    seconds(0.04f);
    EXPECT_TRUE(box(p).enabled());
    EXPECT_FALSE(box(p).isTrigger);
    seconds(2.1f);
    EXPECT_TRUE(p.removing);
    p.OnlyRemove();
    EXPECT_TRUE(box(p).enabled());

    p.isBig = true;
    p.removing = false;
    p.OnlyRemove();
    seconds(2.4f);
    EXPECT_FALSE(p.removing);
    p.OnlyRemove();
    EXPECT_FALSE(box(p).enabled());

    game::LevelManager::isActive = false;
    seconds(2.4f);
    p.OnlyRemove();
    EXPECT_TRUE(box(p).enabled());
}

// Resting contacts count only on a loose accessory of a dead figure, never against a wall;
// every 101st starts the routine.
TEST_F(PhuKienTest, RestingContactsBlinkEveryHundredAndFirstStep) {
    PhuKien& p = helmet();
    engine::GameObject& plank = runtime.createObject("Plank");
    engine::GameObject& wall = runtime.createObject("Wall");
    wall.setTag("Wall");
    for (int i = 0; i < 150; ++i) p.onContactStay(knock(0.f, &plank));
    EXPECT_EQ(p.cout, 0);  // worn by a living figure

    enemy->Die({}, game::EnumState::DieType::BULLET);  // a helmet stays on through a bullet death
    seconds(2.5f);
    p.removing = false;
    for (int i = 0; i < 50; ++i) p.onContactStay(knock(0.f, &wall));
    EXPECT_EQ(p.cout, 0);
    for (int i = 0; i < 100; ++i) p.onContactStay(knock(0.f, &plank));
    EXPECT_EQ(p.cout, 100);
    EXPECT_TRUE(box(p).enabled());
    p.onContactStay(knock(0.f, &plank));
    EXPECT_EQ(p.cout, 0);
    EXPECT_FALSE(box(p).enabled());
}

// Through real contacts: a crate dropped on a worn helmet knocks it off (a knock far above
// 3), and the helmet's colliders blink while the contact is being delivered.
TEST_F(PhuKienTest, ACrateDroppedOnAHelmetKnocksItOff) {
    PhuKien& p = helmet();
    engine::GameObject& crate = runtime.createObject("Crate");
    crate.transform().setPosition({0.f, 1.8f, 0.f});
    crate.addComponent<engine::RigidBody2D>().setMass(2.f);
    crate.addComponent<engine::BoxCollider2D>().setSize({0.4f, 0.4f});
    for (int i = 0; i < 60 && worn(p); ++i) frames(1);
    EXPECT_FALSE(worn(p));
    EXPECT_TRUE(p.removing);
    seconds(1.f);
    EXPECT_TRUE(box(p).enabled());
    EXPECT_TRUE(p.transform().position().isFinite());
}
