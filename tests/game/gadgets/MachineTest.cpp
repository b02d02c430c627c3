/*
 * Drives the switch gadgets through their outcomes: a load let go, a cover removed, doors opened,
 * a bomb set off, a rope cut. A test spawns a shipped template, looks up its switch and the parts
 * it controls by child path, then fires the switch by a real bullet, a rolling ball, a hand-made
 * contact or a direct Play() call. Results are read from sounds played, sprites, joints and
 * positions, some straight after the call and others once frames have run.
 */
#include <string>

#include "engine/physics/FixedJoint2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gadgets/BombMachine.h"
#include "game/gadgets/DropMachine.h"
#include "game/gadgets/DropMachine2.h"
#include "game/gadgets/HideMachine.h"
#include "game/gadgets/LinRender.h"
#include "game/gadgets/LockDoor.h"
#include "game/weapons/Bomb.h"
#include "game/weapons/Bullet.h"
#include "tests/game/weapons/WeaponFixture.h"

using namespace weapontest;

namespace {

class MachineTest : public WeaponWorld {
protected:
    // Returns the template's root after one frame, so its components have started before a test
    // reads them. A test that must change a field before startup calls spawn itself.
    engine::GameObject* piece(const std::string& name, engine::Vec2 at) {
        engine::GameObject* o = spawn("templates/gadgets/" + name, {at.x, at.y, 0.f});
        frames(1);
        return o;
    }
    // The path is relative to the root and must exist, since the result is dereferenced unchecked.
    static engine::GameObject& part(engine::GameObject* root, const char* path) { return *root->find(path); }
    static std::string look(engine::GameObject& o) { return o.getComponent<engine::SpriteRenderer>()->sprite().name; }
    // A contact handed straight to onContactBegin, so no physics step is needed and the other
    // object needs no body or collider.
    static engine::Collision bump(engine::GameObject* other) {
        engine::Collision c;
        c.other = other;
        c.otherBody = other;
        c.normalImpulse = 1.f;
        return c;
    }
    // Heading and remaining lives are set before any frame runs, so the bullet's first step
    // already uses them.
    game::Bullet& fire(engine::Vec2 from, engine::Vec2 heading) {
        engine::GameObject* o = spawn("Bullet", {from.x, from.y, 0.f});
        auto& b = *o->getComponent<game::Bullet>();
        b.setMovingDir(heading);
        b.NumberOfLive = 6;
        return b;
    }
};

}  // namespace

// A bullet on a drop machine's switch: "drop", the load falls, the bullet reflects and the
// switch is pushed; a second bullet is reflected and pushes but fires nothing.
TEST_F(MachineTest, ABulletOnADropSwitchDropsTheLoadOnce) {
    engine::GameObject* m = piece("SwitchDrop", {0.f, 2.f});
    engine::GameObject& sw = part(m, "Switch");
    engine::GameObject& load = part(m, "Load");
    const float loadY = load.transform().position().y;
    seconds(0.3f);
    // At full gravity a free load would sink about 0.44 units in 0.3 s, so a tolerance of 0.01
    // shows that it is really held.
    EXPECT_NEAR(load.transform().position().y, loadY, 0.01f);  // held
    EXPECT_EQ(look(sw), "sprites/switch_on");

    const engine::Vec2 at = sw.transform().position().xy();
    game::Bullet& first = fire({at.x - 3.f, at.y}, {1.f, 0.f});
    ASSERT_GT(framesUntil([&] { return soundCount("drop") == 1; }, 30), 0);
    EXPECT_LT(first.movingDir.x, 0.f);
    EXPECT_EQ(look(sw), "sprites/switch_off");
    EXPECT_FALSE(sw.getComponent<game::DropMachine>()->isOn);
    // The push shows up as motion after a physics step. Spin and speed are added together because
    // it may turn the switch, move it, or both.
    frames(1);
    EXPECT_GT(std::fabs(sw.getComponent<engine::RigidBody2D>()->angularVelocity()) +
                  sw.getComponent<engine::RigidBody2D>()->velocity().length(), 0.1f);  // pushed
    seconds(0.5f);
    EXPECT_LT(load.transform().position().y, loadY - 0.5f);
    for (const auto& line : std::vector<std::string>{"Light"})
        EXPECT_EQ(part(m, "Keeper").find(line)->getComponent<engine::SpriteRenderer>()->color, engine::Color::black());
    // Removed so that its later bounces cannot add sounds or touch the switch while the second
    // bullet is being checked.
    runtime.destroyNow(first.gameObject());

    // A baseline, because sounds from the first shot are still in the record. The "drop" count
    // below is a total for the whole test, so 1 means the second hit added none.
    const size_t hits = soundCount("hit2");
    game::Bullet& second = fire({at.x - 3.f, at.y}, {1.f, 0.f});
    ASSERT_GT(framesUntil([&] { return soundCount("hit2") > hits; }, 30), 0);
    EXPECT_LT(second.movingDir.x, 0.f);
    EXPECT_EQ(soundCount("drop"), 1u);
}

// A switch placed used shows its off look from the start and never fires.
TEST_F(MachineTest, ASwitchPlacedUsedNeverFires) {
    // Spawned without piece(), which would run a frame: isOn has to be false before the first
    // frame for the off look to be there from the start.
    engine::GameObject* o = spawn("templates/gadgets/SwitchDrop", {0.f, 2.f, 0.f});
    engine::GameObject& sw = part(o, "Switch");
    sw.getComponent<game::DropMachine>()->isOn = false;
    frames(1);
    EXPECT_EQ(look(sw), "sprites/switch_off");
    // Both ways in are tried, the direct call and a bump by a "Ball", which would fire a fresh
    // switch. The joint still being enabled means the load is still held.
    sw.getComponent<game::DropMachine>()->Play();
    engine::GameObject& crate = runtime.createObject("Ball");
    sw.getComponent<game::DropMachine>()->onContactBegin(bump(&crate));
    EXPECT_EQ(soundCount("drop"), 0u);
    EXPECT_TRUE(part(o, "Keeper").getComponent<engine::FixedJoint2D>()->enabled());
}

// What bumping into a switch does: figures' parts, the terrain and anything named "Ball"
// fire it; other things do not.
TEST_F(MachineTest, FiguresTerrainAndBallsFireASwitchByBumping) {
    struct Case {
        const char* name;
        const char* tag;
        bool fires;
    };
    // The two "Wooden" rows differ by name alone: "SteelBall (Copy)" fires and "Crate" does not,
    // so "Ball" may stand anywhere in the name. The first three rows fire by tag, as their names
    // lack it.
    for (const Case& c : {Case{"LegUpperL", "enemy", true}, Case{"Head", "headshot", true},
                          Case{"Ground", "terrain", true}, Case{"Ball", "Untagged", true},
                          Case{"SteelBall (Copy)", "Wooden", true}, Case{"Crate", "Wooden", false},
                          Case{"Wall", "Wall", false}}) {
        SCOPED_TRACE(c.name);
        engine::GameObject* o = piece("SwitchDrop", {0.f, 2.f});
        auto* machine = part(o, "Switch").getComponent<game::DropMachine>();
        engine::GameObject& other = runtime.createObject(c.name);
        other.setTag(c.tag);
        machine->onContactBegin(bump(&other));
        EXPECT_EQ(!machine->isOn, c.fires);
        // Read with no frame in between: the joint is switched off within the contact call itself.
        EXPECT_EQ(part(o, "Keeper").getComponent<engine::FixedJoint2D>()->enabled(), !c.fires);
        runtime.destroyNow(*o);
        runtime.destroyNow(other);
    }
}

// A real Ball rolling into a switch sets it off.
TEST_F(MachineTest, ARollingBallTripsTheSwitch) {
    engine::GameObject* o = piece("SwitchBomb", {1.f, 0.f});
    engine::GameObject& sw = part(o, "Switch");
    // Placed at the switch's height with gravity off, so it travels level: 3 units at 6 units a
    // second takes about half a second, well inside the 120 frames allowed.
    engine::GameObject* ball = spawn("templates/gadgets/Ball", {-2.f, sw.transform().position().y, 0.f});
    ball->setName("Ball");
    ball->getComponent<engine::RigidBody2D>()->setGravityScale(0.f);
    ball->getComponent<engine::RigidBody2D>()->setVelocity({6.f, 0.f});
    ASSERT_GT(framesUntil([&] { return !sw.getComponent<game::BombMachine>()->isOn; }, 120), 0);
}

// A hide machine frees every child of its cover before the cover goes.
TEST_F(MachineTest, AHideMachineFreesTheCoversChildrenThenRemovesIt) {
    engine::GameObject* o = piece("SwitchCover", {0.f, 2.f});
    engine::GameObject& cover = part(o, "Cover");
    ASSERT_EQ(cover.childCount(), 3u);
    // Handles rather than pointers, because a crate destroyed along with the cover would then read
    // as null instead of dangling.
    std::vector<engine::ObjectHandle> crates = cover.childHandles();
    std::vector<engine::Vec3> where;
    for (auto h : crates) where.push_back(runtime.get(h)->transform().position());
    const engine::ObjectHandle coverH = cover.handle();
    part(o, "Switch").getComponent<game::HideMachine>()->Play();
    EXPECT_EQ(soundCount("drop"), 1u);
    frames(1);
    EXPECT_EQ(runtime.get(coverH), nullptr);
    for (size_t i = 0; i < crates.size(); ++i) {
        engine::GameObject* c = runtime.get(crates[i]);
        ASSERT_TRUE(c);
        // The crates move up one level to the gadget's root, not out to the scene.
        EXPECT_EQ(c->parent(), o);
        // Just x is compared, since the crates may already have begun to fall during that frame.
        EXPECT_NEAR(c->transform().position().x, where[i].x, 0.02f);
    }
    seconds(0.5f);
    EXPECT_LT(runtime.get(crates[0])->transform().position().y, where[0].y - 0.5f);  // no floor left under them
}

// A lock door opens both leaves by their scripted motion and blacks out their lights; no
// sound of its own.
TEST_F(MachineTest, ALockDoorOpensBothLeavesAndBlacksOutTheirLights) {
    engine::GameObject* o = piece("SwitchDoor", {0.f, 0.f});
    engine::GameObject& top = part(o, "DoorTop");
    engine::GameObject& bottom = part(o, "DoorBottom");
    const float topY = top.transform().position().y, bottomY = bottom.transform().position().y;
    seconds(0.5f);
    EXPECT_NEAR(top.transform().position().y, topY, 1e-4f);  // the motion waits for the switch
    // Counts sounds of every name, so a cue under any name would fail the check.
    const size_t sounds = audio->played().size();
    part(o, "Switch").getComponent<game::LockDoor>()->Play();
    EXPECT_EQ(audio->played().size(), sounds);
    for (engine::GameObject* leaf : {&top, &bottom})
        EXPECT_EQ(leaf->find("Light")->getComponent<engine::SpriteRenderer>()->color, engine::Color::black());
    seconds(1.f);
    // The leaves part by 1.7 units each, in opposite directions, and have come to that offset
    // within the second.
    EXPECT_NEAR(top.transform().position().y, topY + 1.7f, 0.01f);
    EXPECT_NEAR(bottom.transform().position().y, bottomY - 1.7f, 0.01f);
}

// A bomb machine sets off its bomb; a drop machine on a rope lets it go and hides the line.
TEST_F(MachineTest, BombAndRopeMachines) {
    engine::GameObject* o = piece("SwitchBomb", {0.f, 0.f});
    const engine::ObjectHandle bomb = part(o, "Bomb").handle();
    part(o, "Switch").getComponent<game::BombMachine>()->Play();
    EXPECT_EQ(soundCount("Explosion1"), 1u);
    frames(1);
    EXPECT_EQ(runtime.get(bomb), nullptr);

    engine::GameObject* rope = piece("SwitchRope", {0.f, 4.f});
    engine::GameObject& load = part(rope, "Load");
    seconds(0.3f);
    const float y = load.transform().position().y;
    auto* line = rope->getComponent<engine::LineRenderer>();
    ASSERT_EQ(line->positionCount(), 2u);
    // The line's second point is its load end; its height must match where the load hangs.
    EXPECT_NEAR(line->positions[1].y, y, 0.05f);
    part(rope, "Switch").getComponent<game::DropMachine2>()->Play();
    // The bomb machine above shares this record, so a total of 1 also shows that it played no
    // "drop".
    EXPECT_EQ(soundCount("drop"), 1u);
    EXPECT_FALSE(line->enabled());
    // The component that keeps the line up to date is switched off along with the line itself,
    // both before another frame runs.
    EXPECT_FALSE(rope->getComponent<game::LinRender>()->enabled());
    seconds(0.5f);
    EXPECT_LT(load.transform().position().y, y - 0.5f);
}
