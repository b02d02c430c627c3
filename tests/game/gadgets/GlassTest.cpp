#include <string>

#include "engine/physics/FixedJoint2D.h"
#include "engine/platform/SpriteShatter.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gadgets/GlassItem.h"
#include "game/weapons/Bomb.h"
#include "game/weapons/Bullet.h"
#include "tests/game/weapons/WeaponFixture.h"

using namespace weapontest;
using game::GlassItem;

namespace {

class GlassTest : public WeaponWorld {
protected:
    // A shipped glass piece at `at`, held in place (static) unless asked to fall.
    GlassItem& glass(const std::string& templ, engine::Vec2 at, bool falls = false) {
        engine::GameObject* o = spawn("templates/gadgets/" + templ, {at.x, at.y, 0.f});
        if (!falls) o->getComponent<engine::RigidBody2D>()->setBodyType(engine::BodyType::Static);
        frames(1);
        return *o->getComponent<GlassItem>();
    }
    std::string shown(const GlassItem& g) const {
        return g.gameObject().getComponent<engine::SpriteRenderer>()->sprite().name;
    }
    bool broken(engine::ObjectHandle h) const {
        engine::GameObject* o = runtime.get(h);
        if (!o) return true;
        auto* slicer = o->getComponent<engine::SpriteShatter>();
        return slicer && slicer->hasExploded();
    }
    // The pieces the slicer left: every live object tagged as nothing that has a body and
    // no sprite of its own (they show their part of the picture as a mesh).
    std::vector<engine::GameObject*> pieces() const {
        std::vector<engine::GameObject*> out;
        for (auto* body : runtime.findObjectsOfType<engine::RigidBody2D>())
            if (body->gameObject().name().find("piece") != std::string::npos ||
                body->gameObject().name().find("Piece") != std::string::npos)
                out.push_back(&body->gameObject());
        return out;
    }
    game::Bullet& fire(engine::Vec2 from, engine::Vec2 heading) {
        engine::GameObject* o = spawn("Bullet", {from.x, from.y, 0.f});
        auto& b = *o->getComponent<game::Bullet>();
        b.setMovingDir(heading);
        b.NumberOfLive = 6;
        return b;
    }
    static engine::Collision knock(float impulse) {
        engine::Collision c;
        c.normalImpulse = impulse;
        return c;
    }
};

}  // namespace

// Three bullets crack an intact pane one stage each, every one bouncing back; the fourth
// breaks it into pieces that fall.
TEST_F(GlassTest, BulletsCrackItStageByStageAndTheFourthBreaksIt) {
    GlassItem& g = glass("GlassBlock", {2.f, 0.f});
    const engine::ObjectHandle h = g.gameObject().handle();
    EXPECT_EQ(g.level, 4);
    const char* looks[] = {"sprites/glass_lv3", "sprites/glass_lv2", "sprites/glass_lv1"};
    for (int hit = 0; hit < 4; ++hit) {
        SCOPED_TRACE(hit);
        game::Bullet& b = fire({-2.f, 0.f}, {1.f, 0.f});
        const size_t before = soundCount("hit2");
        ASSERT_GT(framesUntil([&] { return soundCount("hit2") > before; }, 30), 0);
        EXPECT_LT(b.movingDir.x, 0.f);  // reflected
        EXPECT_EQ(b.NumberOfLive, 5);
        if (hit < 3) {
            EXPECT_EQ(g.level, 3 - hit);
            EXPECT_EQ(shown(g), looks[hit]);
            EXPECT_FALSE(broken(h));
        }
        runtime.destroyNow(b.gameObject());
    }
    EXPECT_TRUE(broken(h));
    frames(2);
    EXPECT_EQ(runtime.get(h), nullptr);
    auto parts = pieces();
    ASSERT_GE(parts.size(), 2u);
    ASSERT_LE(parts.size(), 3u);  // MaxCrashPicece
    std::vector<float> startY;
    for (auto* p : parts) startY.push_back(p->transform().position().y);
    seconds(0.5f);
    for (size_t i = 0; i < parts.size(); ++i) EXPECT_LT(parts[i]->transform().position().y, startY[i] - 0.5f);
}

// A blast deals 4: glass of any stage breaks at once.
TEST_F(GlassTest, AnExplosionBreaksEveryStage) {
    for (const char* templ : {"GlassBlock", "GlassBlockLv3", "GlassBlockLv2", "GlassBlockLv1", "GlassPane"}) {
        SCOPED_TRACE(templ);
        GlassItem& g = glass(templ, {1.2f, 0.f});
        const engine::ObjectHandle h = g.gameObject().handle();
        engine::GameObject& charge = runtime.createObject("Charge");
        charge.setTag("bomb");
        charge.addComponent<game::Bomb>().forceDestroy({0.f, 0.f});
        EXPECT_TRUE(broken(h));
        frames(2);
        for (auto* p : pieces()) runtime.destroyNow(*p);
    }
}

// Knocks, as synthetic contacts of a given summed impulse: 20 breaks glass whatever its
// stage, 19.9 does not.
TEST_F(GlassTest, AKnockOfTwentyBreaksIt) {
    struct Case {
        const char* templ;
        float impulse;
        bool breaks;
    };
    for (const Case& c : {Case{"GlassBlock", 20.f, true}, Case{"GlassBlock", 19.9f, false},
                          Case{"GlassBlockLv1", 19.9f, false}, Case{"GlassPaneLv3", 20.f, true}}) {
        SCOPED_TRACE(testing::Message() << c.templ << " " << c.impulse);
        GlassItem& g = glass(c.templ, {0.f, 0.f});
        const engine::ObjectHandle h = g.gameObject().handle();
        const int stage = g.level;
        g.onContactBegin(knock(c.impulse));
        EXPECT_EQ(broken(h), c.breaks);
        if (!c.breaks) {
            EXPECT_EQ(g.level, stage);
        }
        frames(1);
        if (engine::GameObject* left = runtime.get(h)) runtime.destroyNow(*left);
        for (auto* p : pieces()) runtime.destroyNow(*p);
    }
}

// A real fall: a heavy block dropped 3 units onto the ground breaks; the same block set
// down gently stays whole.
TEST_F(GlassTest, AHeavyFallBreaksItAndAGentleOneDoesNot) {
    box("Ground", "terrain", {0.f, -3.f}, {20.f, 1.f});
    for (float drop : {3.f, 0.02f}) {
        SCOPED_TRACE(drop);
        GlassItem& g = glass("GlassBlock", {0.f, -2.5f + 0.5f + drop}, true);
        g.gameObject().getComponent<engine::RigidBody2D>()->setMass(5.f);
        const engine::ObjectHandle h = g.gameObject().handle();
        seconds(1.5f);
        EXPECT_EQ(broken(h), drop > 1.f);
        if (engine::GameObject* left = runtime.get(h)) runtime.destroyNow(*left);
        for (auto* p : pieces()) runtime.destroyNow(*p);
    }
}

// What hangs on a breaking glass: let go (and falling) when it releases its children;
// otherwise glass children take 2 (stage 2 breaks, stage 4 shows lv2) and the rest goes.
TEST_F(GlassTest, ChildrenAreReleasedOrDamagedOnTheBreak) {
    // Released: a crate held under the glass by a joint falls free.
    {
        GlassItem& g = glass("GlassBlockLv1", {0.f, 2.f});
        engine::GameObject& crate = box("Crate", "Wooden", {0.f, 1.f}, {0.5f, 0.5f}, 1.f, &g.gameObject());
        crate.getComponent<engine::RigidBody2D>()->setGravityScale(1.f);
        crate.addComponent<engine::FixedJoint2D>().setConnectedBody(g.gameObject().getComponent<engine::RigidBody2D>());
        frames(5);
        EXPECT_NEAR(crate.transform().position().y, 1.f, 0.01f);
        g.takeDamage(1, {0.f, 0.f}, {0.f, 0.f});
        EXPECT_EQ(crate.parent(), nullptr);
        seconds(0.5f);
        ASSERT_TRUE(runtime.get(crate.handle()));
        EXPECT_LT(crate.transform().position().y, 0.f);
        runtime.destroyNow(crate);
        for (auto* p : pieces()) runtime.destroyNow(*p);
    }
    // Not released: a stage-1 glass over a stage-2 pane, an intact pane and a crate.
    GlassItem& top = glass("GlassBlockLv1", {0.f, 2.f});
    top.ReleaseChildOnCrash = false;
    GlassItem& cracked = glass("GlassBlockLv2", {-1.5f, 0.f});
    GlassItem& intact = glass("GlassBlock", {1.5f, 0.f});
    cracked.gameObject().setParent(&top.gameObject(), true);
    intact.gameObject().setParent(&top.gameObject(), true);
    engine::GameObject& crate = box("Crate", "Wooden", {0.f, 0.f}, {0.5f, 0.5f}, 0.f, &top.gameObject());
    const engine::ObjectHandle crackedH = cracked.gameObject().handle(), crateH = crate.handle();
    top.takeDamage(1, {0.f, 0.f}, {0.f, 0.f});
    EXPECT_TRUE(broken(crackedH));
    EXPECT_FALSE(broken(intact.gameObject().handle()));
    EXPECT_EQ(intact.level, 2);
    EXPECT_EQ(shown(intact), "sprites/glass_lv2");
    EXPECT_EQ(intact.gameObject().parent(), nullptr);
    frames(1);
    EXPECT_EQ(runtime.get(crateH), nullptr);
    EXPECT_TRUE(runtime.get(intact.gameObject().handle()));
}

// Without an enabled slicer glass never breaks: a hit taking it to 0 .. -5 pushes it with
// 1000 times the direction (its own position counts in the force), lower ones do nothing.
TEST_F(GlassTest, GlassThatCannotBeCutIsOnlyPushed) {
    GlassItem& g = glass("GlassBlockLv1", {0.f, 0.f}, true);
    auto* body = g.gameObject().getComponent<engine::RigidBody2D>();
    body->setGravityScale(0.f);
    g.gameObject().getComponent<engine::SpriteShatter>()->setEnabled(false);
    for (int hit = 1; hit <= 8; ++hit) {
        SCOPED_TRACE(hit);
        body->setVelocity({0.f, 0.f});
        g.gameObject().transform().setPosition({0.f, 0.f, 0.f});
        frames(1);
        body->setVelocity({0.f, 0.f});
        g.takeDamage(1, {1.f, 0.f}, {0.f, 0.f});
        frames(2);
        EXPECT_EQ(g.level, 1 - hit);
        const bool pushed = g.level >= -5;
        EXPECT_NEAR(body->velocity().x, pushed ? 1000.f * 0.02f : 0.f, 0.5f);
        EXPECT_TRUE(runtime.get(g.gameObject().handle()));
    }
}

// A glass whose picture is none of its stages says so and counts as intact.
TEST_F(GlassTest, APictureOfNoStageIsAWrongConfig) {
    engine::GameObject* o = spawn("templates/gadgets/GlassBlock", {0.f, 0.f, 0.f});
    o->setName("OddPane");
    o->getComponent<engine::SpriteRenderer>()->setSprite("sprites/wood_crate");
    frames(1);
    GlassItem& g = *o->getComponent<GlassItem>();
    EXPECT_EQ(g.level, 4);
    bool logged = false;
    for (const auto& line : engine::Log::lines()) logged = logged || line == "Wrong Config : OddPane";
    EXPECT_TRUE(logged);
    // A pane placed cracked starts at its stage.
    EXPECT_EQ(glass("GlassPaneLv2", {2.f, 0.f}).level, 2);
}
