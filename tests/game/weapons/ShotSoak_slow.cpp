#include <algorithm>
#include <cmath>
#include <iostream>
#include <filesystem>

#include "engine/core/Transform.h"
#include "game/core/StoredKeys.h"
#include "tests/game/weapons/GameSceneFixture.h"

using namespace weapontest;

namespace {

// Counts the shots the weapon takes.
struct ShotCounter : engine::Component {
    int shots = 0;
    void Shot(engine::GameObject*, const game::EventParam&, const game::EventParam&) { ++shots; }
};

class ShotSoak : public GameScene {
protected:
    // Every body of the scene is finite, in place and in speed, and so is every bullet.
    void expectAllFinite(int shot) {
        for (engine::RigidBody2D* rb : runtime->findObjectsOfType<engine::RigidBody2D>()) {
            ASSERT_TRUE(rb->transform().position().isFinite()) << "shot " << shot << " " << rb->gameObject().path();
            ASSERT_TRUE(rb->velocity().isFinite()) << "shot " << shot << " " << rb->gameObject().path();
            ASSERT_TRUE(std::isfinite(rb->angularVelocity())) << "shot " << shot << " " << rb->gameObject().path();
        }
        for (engine::GameObject* b : runtime->findAllWithTag("bullet"))
            ASSERT_TRUE(b->transform().position().isFinite()) << "shot " << shot << " " << b->path();
    }
    // The shipped levels a map of the catalogue holds: the only ones a level page plays
    // (a level outside every map is reached only by starting the game straight into it).
    std::vector<std::string> shippedLevels() const {
        const game::MapManager* maps = menu->mapManager.get();
        std::vector<std::string> names;
        for (const auto& f :
             std::filesystem::directory_iterator(std::filesystem::path(engine::Resources::contentRoot()) / "Levels"))
            if (f.path().extension() == ".json" && maps->FindMap(f.path().stem().string()))
                names.push_back(f.path().stem().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace

// Ten thousand shots of every kind at random points, played through the main scene's level
// manager over the shipped levels: each level placed by the level manager, the weapon in
// the player's hand fired by the finger, a won level continued as the finish dialog does,
// a lost one retried from the retry panel, a level out of shots retried from the HUD's
// reset button (now and then after waiting for the retry panel). After every frame each
// body is still finite.
TEST_F(ShotSoak, TenThousandRandomShotsThroughTheLevelManager) {
    const std::vector<std::string> names = shippedLevels();
    ASSERT_FALSE(names.empty());
    ShotCounter* counter = &runtime->createObject("ShotCounter").addComponent<ShotCounter>();
    game::EventManager::StartListening("Shot", game::MyEvent::Listener::bind(*counter, &ShotCounter::Shot));

    engine::Random::seed(2024);
    auto start = [&](const std::string& name) {
        // The factory keeps the stock up; a soak would otherwise soon fire bullets only.
        game::StoredKeys::grenades().set(5);
        game::StoredKeys::rockets().set(5);
        playCasual(name);
    };
    start(names.front());
    waitUntilActive();
    engine::GameObject* button = runtime->find("GunSelect");  // shown with the level
    ASSERT_TRUE(button);
    int wins = 0, losses = 0, retries = 0, idle = 0, wait = 0;
    while (counter->shots < 10000) {
        frames(1);
        expectAllFinite(counter->shots);
        if (HasFatalFailure()) return;

        if (levels->levelname == "-1") {  // past the last level: the menu again
            start(names[static_cast<size_t>(engine::Random::range(0, static_cast<int>(names.size())))]);
            continue;
        }
        if (levels->isWin) {
            ++wins;
            levels->Next();
            continue;
        }
        if (retryShowing()) {
            losses += levels->playerDie;
            ++retries;
            levels->Play();
            continue;
        }
        if (!game::LevelManager::isActive) continue;
        if (levels->NumberOfMoves == 0) {
            // Out of shots: the reset button after a while, or the retry panel after 3 s.
            if (runtime->findAllWithTag("bullet").empty() && ++idle > 30 && engine::Random::range(0, 10) != 0) {
                idle = 0;
                ++retries;
                levels->Play();
            }
            continue;
        }
        if (--wait > 0) continue;
        wait = engine::Random::range(2, 40);
        const int kind = engine::Random::range(0, 10);
        game::EventManager::TriggerEvent(kind < 7 ? "SelectGun" : kind < 9 ? "SelectGrenade" : "SelectRocket");
        engine::Vec2 at{engine::Random::range(-5.f, 5.f), engine::Random::range(-8.f, 6.5f)};
        const engine::Vec2 b = button->transform().position().xy();
        if (std::fabs(at.x - b.x) < 1.5f && std::fabs(at.y - b.y) < 1.5f) at.y += 3.f;  // off the weapon button
        tap(at);
    }
    // The soak went through the whole road: wins and their next levels, losses and retries.
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
    EXPECT_GT(retries, 0);
    std::cout << "shots " << counter->shots << ", wins " << wins << ", losses " << losses << ", retries " << retries
              << ", frames " << runtime->time().frameCount << "\n";
}
