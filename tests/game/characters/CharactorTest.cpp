#include "engine/store/Storage.h"
#include "game/characters/Charactor.h"
#include "game/characters/CharactorMoving.h"
#include "game/characters/Enemy.h"
#include "game/characters/SkillManager.h"
#include "game/core/Const.h"
#include "game/core/StoredKeys.h"
#include "tests/game/characters/FigureFixture.h"
#include "tests/support/TempDir.h"

using namespace chartest;
using game::Charactor;

namespace {

class CharactorTest : public FigureTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(storage.open(dir.path() / game::Const::FILECOMMON)) << storage.error();
        engine::Storage::setCurrent(&storage);
    }
    void TearDown() override { engine::Storage::setCurrent(nullptr); }

    // The shipped character list, with the level's object group.
    Charactor& characters() {
        engine::GameObject* list = spawn("CharactorList");
        auto& c = *list->getComponent<Charactor>();
        c.Objects = objects->handle();
        return c;
    }

    testsupport::TempDir dir;
    engine::Storage storage;
    engine::GameObject* objects = &runtime.createObject("Objects");
};

}  // namespace

// The shop's list: ids are list positions, the first is free, each is a player figure.
TEST_F(CharactorTest, TheShippedListHoldsPlayableFigures) {
    Charactor& c = characters();
    ASSERT_GE(c.list.size(), 6u);
    EXPECT_EQ(c.list[0].money, 0);
    for (size_t i = 0; i < c.list.size(); ++i) {
        SCOPED_TRACE(c.list[i].name);
        EXPECT_EQ(c.list[i].id, static_cast<int>(i));
        EXPECT_FALSE(c.list[i].name.empty());
        ASSERT_TRUE(c.list[i].prelad.valid());
        EXPECT_EQ(c.list[i].prelad.def->nodes[0].tag, "Player");
        if (i > 0) {
            EXPECT_GT(c.list[i].money, c.list[i - 1].money);
        }
    }
}

// Index 0 keeps the level's own player figure; another index puts that character in its
// place, under the level's objects; an index outside the list changes nothing.
TEST_F(CharactorTest, SpawmPlayerReplacesTheFigureByTheChosenOne) {
    struct Case {
        int stored;
        const char* expected;  // the player figure afterwards
    };
    for (const Case& c : {Case{0, "Player"}, Case{2, "PlayerWorker (Copy)"}, Case{5, "PlayerKing (Copy)"},
                          Case{6, "Player"}, Case{-1, "Player"}}) {
        SCOPED_TRACE(c.stored);
        game::StoredKeys::player().set(c.stored);
        Charactor& list = characters();
        engine::GameObject* standIn = spawn("Player", {2.f, -1.f, 0.f}, objects);
        standIn->setName("Player");  // as the level names what it places
        list.SpawmPlayer();
        frames(1);
        std::vector<engine::GameObject*> players = runtime.findAllWithTag("Player");
        ASSERT_EQ(players.size(), 1u);
        EXPECT_EQ(players[0]->name(), c.expected);
        EXPECT_EQ(players[0]->parent(), objects);
        EXPECT_EQ(players[0]->transform().position(), (engine::Vec3{2.f, -1.f, 0.f}));
        runtime.destroyNow(*players[0]);
        runtime.destroyNow(list.gameObject());
    }
}

// Without a "Player" in the scene there is nothing to replace.
TEST_F(CharactorTest, SpawmPlayerWithoutAFigureDoesNothing) {
    game::StoredKeys::player().set(3);
    characters().SpawmPlayer();
    frames(1);
    EXPECT_TRUE(runtime.findAllWithTag("Player").empty());
}

namespace {

class SkillTest : public FigureTest {
protected:
    game::Enemy& ninja(float x) {
        engine::GameObject* o = spawn("Enemy", {x, 0.f, 0.f});
        auto& e = *o->getComponent<game::Enemy>();
        e.canSkill = true;
        return e;
    }
    void runUntil(float t) {
        while (runtime.time().timeSinceLevelLoad < t) frames(1);
    }
    game::SkillManager& skills = runtime.createObject("LevelManager").addComponent<game::SkillManager>();
};

}  // namespace

// One skill figure: shown for 1 s, hidden for 2 s, in turn, from the level's start; figures
// without the skill, and dead ones, stay as they are.
TEST_F(SkillTest, OneFigureBlinksOneSecondInThree) {
    game::Enemy& e = ninja(0.f);
    game::Enemy& plain = *spawn("Enemy", {2.f, 0.f, 0.f})->getComponent<game::Enemy>();
    skills.Reset();
    EXPECT_FALSE(e.gameObject().activeSelf());  // the first step at once
    struct Sample {
        float at;
        bool shown;
    };
    for (Sample s : {Sample{0.5f, true}, Sample{0.98f, true}, Sample{1.05f, false}, Sample{2.9f, false},
                     Sample{3.05f, true}, Sample{3.9f, true}, Sample{4.05f, false}, Sample{6.05f, true}}) {
        runUntil(s.at);
        EXPECT_EQ(e.gameObject().activeSelf(), s.shown) << s.at;
        EXPECT_TRUE(plain.gameObject().activeSelf());
    }
    // Killed while shown, it stays shown.
    e.Die({}, game::EnumState::DieType::BULLET);
    runUntil(12.f);
    EXPECT_TRUE(e.gameObject().activeSelf());
}

// Two skill figures always get opposite turns, and after the first step neither changes.
TEST_F(SkillTest, TwoFiguresSettleOnOppositeTurns) {
    game::Enemy& a = ninja(0.f);
    game::Enemy& b = ninja(2.f);
    skills.Reset();
    for (float t : {0.5f, 1.5f, 2.5f, 3.5f, 5.5f, 8.5f}) {
        runUntil(t);
        EXPECT_FALSE(a.gameObject().activeSelf()) << t;
        EXPECT_TRUE(b.gameObject().activeSelf()) << t;
    }
    // A destroyed figure is skipped: the one left blinks on its own.
    runtime.destroyNow(b.gameObject());
    bool sawShown = false, sawHidden = false;
    for (int i = 0; i < 6 * 60; ++i) {
        frames(1);
        (a.gameObject().activeSelf() ? sawShown : sawHidden) = true;
    }
    EXPECT_TRUE(sawShown && sawHidden);
}

// The trackers the level waits on: those enabled on active objects of that runtime, and
// none once its object is hidden or destroyed, or its runtime is gone.
TEST(CharactorMovingTest, TrackedAreTheLiveOnesOfTheRuntime) {
    auto other = std::make_unique<engine::Runtime>();
    engine::Runtime runtime;
    auto& a = runtime.createObject("A").addComponent<game::CharactorMoving>();
    engine::GameObject& b = runtime.createObject("B");
    auto& bt = b.addComponent<game::CharactorMoving>();
    other->createObject("C").addComponent<game::CharactorMoving>();
    EXPECT_EQ(game::CharactorMoving::tracked(runtime), (std::vector<game::CharactorMoving*>{&a, &bt}));
    b.setActive(false);
    EXPECT_EQ(game::CharactorMoving::tracked(runtime), std::vector<game::CharactorMoving*>{&a});
    b.setActive(true);
    runtime.destroyNow(a.gameObject());
    EXPECT_EQ(game::CharactorMoving::tracked(runtime), std::vector<game::CharactorMoving*>{&bt});
    other.reset();
    EXPECT_EQ(game::CharactorMoving::tracked(runtime), std::vector<game::CharactorMoving*>{&bt});
}
