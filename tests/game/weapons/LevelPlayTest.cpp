#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/characters/Enemy.h"
#include "game/core/StoredKeys.h"
#include "tests/game/weapons/GameSceneFixture.h"

using namespace weapontest;

namespace {

// Hears the deaths, in order, as "<event>:<figure's tag>:<cause>".
struct DeathLog : engine::Component {
    std::vector<std::string> heard;
    void enemy(engine::GameObject* o, const game::EventParam& p, const game::EventParam&) {
        heard.push_back("EnemyKilled:" + (o ? o->tag() : std::string()) + ":" + p.value_or("-"));
    }
    void player(engine::GameObject* o, const game::EventParam&, const game::EventParam&) {
        heard.push_back("PlayerKilled:" + (o ? o->tag() : std::string()));
    }
};

// The first casual level as shipped, with a ceiling of wall over it (lower face at
// y = kCeiling), read from a levels folder of its own: a shot off the ceiling comes down
// onto a head before anything else of the figure.
class LevelPlayTest : public GameScene {
protected:
    static constexpr float kCeiling = -2.5f;

    void SetUp() override {
        GameScene::SetUp();
        std::ifstream shipped(std::filesystem::path(engine::Resources::contentRoot()) / "Levels" / "city_1.json");
        nlohmann::json level = nlohmann::json::parse(shipped, nullptr, false);
        ASSERT_FALSE(level.is_discarded());
        level["ListObjectData"].push_back({{"ReflectObjectID", "Wall"},
                                           {"Position", {{"x", 1.0}, {"y", kCeiling + 0.25}, {"z", 0}}},
                                           {"Scale", {{"x", 10}, {"y", 0.5}, {"z", 1}}},
                                           {"RigidBodyType", 2}});
        std::filesystem::create_directories(levelsDir.path());
        std::ofstream(levelsDir.path() / "city_1.json") << level.dump();
        game::LevelSource::setLevelsFolder(levelsDir.str());

        deaths = &runtime->createObject("DeathLog").addComponent<DeathLog>();
        game::EventManager::StartListening("EnemyKilled", game::MyEvent::Listener::bind(*deaths, &DeathLog::enemy));
        game::EventManager::StartListening("PlayerKilled", game::MyEvent::Listener::bind(*deaths, &DeathLog::player));
        playCasual("city_1");
        waitUntilActive();
        ASSERT_TRUE(game::LevelManager::isActive);
        gun = weapon();
        ASSERT_TRUE(gun);
    }
    void TearDown() override {
        game::LevelSource::setLevelsFolder("");
        GameScene::TearDown();
    }

    // The direction the bullet leaves the muzzle in (turned with the gun) to pass through
    // `through`: the line from the gun to the finger is parallel to it.
    engine::Vec2 aimThrough(engine::Vec2 through) const {
        const engine::Vec2 pivot = gun->transform().position().xy();
        engine::GameObject* muzzle = gun->gameObject().find("PosShot");
        const engine::Vec2 local = muzzle ? muzzle->transform().localPosition().xy() : engine::Vec2{};
        engine::Vec2 dir = (through - pivot).normalized();
        for (int i = 0; i < 6; ++i) {
            const float c = dir.x, s = dir.y;  // the gun's turn once it points along dir
            const engine::Vec2 from = pivot + engine::Vec2{local.x * c - local.y * s, local.x * s + local.y * c};
            dir = (through - from).normalized();
        }
        return dir;
    }
    // The lift point for a bullet that glances off the ceiling into `target`. The bullet
    // turns where its probe (radius 0.13, 0.1 of movingDir ahead) touches the ceiling, so
    // the mirror is the line its centre is on then. A lift close to the gun keeps the first
    // leg slow (its length shrinks with the finger's distance, the depth taking part).
    engine::Vec2 liftOffCeilingOnto(engine::Vec2 target) const {
        constexpr float kLift = 2.f;
        const float length = 1.5f * kLift / std::sqrt(kLift * kLift + 100.f);  // |movingDir|
        float plane = kCeiling;
        engine::Vec2 dir{};
        for (int i = 0; i < 4; ++i) {
            dir = aimThrough({target.x, 2.f * plane - target.y});
            plane = kCeiling - 0.13f - 0.1f * length * dir.y;
        }
        return gun->transform().position().xy() + dir * kLift;
    }
    size_t firstIndexOf(const std::string& sound) const {
        auto s = sounds();
        return static_cast<size_t>(std::find(s.begin(), s.end(), sound) - s.begin());
    }

    testsupport::TempDir levelsDir;
    DeathLog* deaths = nullptr;
    game::Weapon1* gun = nullptr;
};

}  // namespace

// The whole level by play: a lift aimed at the ceiling's mirror image of the enemy's head
// sends the bullet off the ceiling into the head. Figures are found where each frame's
// move ends (1.25 units a frame), so whether the head or the trunk below it is met
// depends on where the frames fall: as a player would, the shot is retried (the retry button's Play) with the aim a
// little higher or lower until it is a headshot. That one is played out: the level
// settles and is won with three stars, and the kill's money and the lifetime statistics
// are stored, those of that win alone.
TEST_F(LevelPlayTest, ARicochetHeadshotWinsTheLevelWithThreeStars) {
    bool headshot = false;
    for (float nudge : {0.f, 0.08f, -0.08f, 0.16f, -0.16f, 0.24f, -0.24f}) {
        if (nudge != 0.f) {
            levels->Play();
            waitUntilActive();
            gun = weapon();
        }
        deaths->heard.clear();
        audio->clearPlayed();
        engine::GameObject* enemy = runtime->findWithTag("Evil");
        ASSERT_TRUE(enemy);
        const engine::Vec2 head = enemy->find("Head")->transform().position().xy();
        tap(liftOffCeilingOnto({head.x, head.y + nudge}));
        for (int i = 0; i < 90 && deaths->heard.empty(); ++i) frames(1);
        headshot = deaths->heard == std::vector<std::string>{"EnemyKilled:Evil:HEADSHOT"} &&
                   firstIndexOf("hit2") < firstIndexOf("blood hitting");
        if (headshot) break;
    }
    ASSERT_TRUE(headshot) << "no aim near the mirror image glanced off the ceiling into the head";

    int frame = 0;
    while (!levels->isWin && !levels->playerDie && ++frame < 12 * 60) frames(1);
    ASSERT_TRUE(levels->isWin) << "after " << frame << " frames";
    EXPECT_EQ(deaths->heard, std::vector<std::string>{"EnemyKilled:Evil:HEADSHOT"});
    EXPECT_EQ(levels->NumberOfMoves, 2);
    EXPECT_EQ(levels->lastStars(), 3);
    EXPECT_EQ(levels->Killed_By_HeadShot, 1);
    EXPECT_EQ(game::StoredKeys::levelRecord("city_1", -1).get(), 3);
    EXPECT_EQ(game::StoredKeys::levelRecord("city_2", -1).get(), 0);  // unlocked
    EXPECT_EQ(game::StoredKeys::starCalsual().get(), 3);
    EXPECT_EQ(game::StoredKeys::money().get(), game::Const::MONEY_PER_HEADSHOT);
    EXPECT_EQ(game::StoredKeys::headshotKills().get(), 1);
    EXPECT_EQ(game::StoredKeys::bulletKills().get(), 0);
    EXPECT_EQ(game::StoredKeys::totalKills().get(), 1);
    EXPECT_FALSE(retryShowing());
}

// Straight up: past the shooter while the bullet is fresh, back down off the ceiling once
// it is armed, into the shooter's own figure: the level is lost and the retry panel shows.
// The plank on the crates beside the shooter reaches over the muzzle and would turn a shot
// straight up; it is taken away first.
TEST_F(LevelPlayTest, ARicochetBackIntoTheShooterLosesTheLevel) {
    engine::GameObject* plank = runtime->find("Plank");
    ASSERT_TRUE(plank);
    runtime->destroyNow(*plank);
    const engine::Vec2 pivot = gun->transform().position().xy();
    tap({pivot.x, pivot.y + 4.f});
    int frame = 0;
    while (!retryShowing() && ++frame < 3 * 60) frames(1);
    EXPECT_EQ(deaths->heard, std::vector<std::string>{"PlayerKilled:Player"});
    EXPECT_TRUE(levels->playerDie);
    EXPECT_TRUE(retryShowing());
    EXPECT_FALSE(levels->isWin);
    EXPECT_LT(firstIndexOf("hit2"), firstIndexOf("blood hitting"));
    EXPECT_EQ(levels->NumberOfMoves, 2);
}
