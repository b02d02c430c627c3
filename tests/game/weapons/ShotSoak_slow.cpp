#include <cmath>

#include "game/core/StoredKeys.h"
#include "game/level/LevelPlacer.h"
#include "game/level/LevelSource.h"
#include "game/level/TemplateCatalog.h"
#include "game/weapons/Weapon1.h"
#include "tests/game/weapons/WeaponFixture.h"

using namespace weapontest;

namespace {

class ShotSoak : public WeaponWorld {
protected:
    // Places a shipped level under "Objects" and puts the weapon in its player's hand.
    game::Weapon1* placeLevel(const std::string& name) {
        if (engine::GameObject* old = runtime.find("Objects")) runtime.destroyNow(*old);
        for (engine::GameObject* o : runtime.findAllWithTag("bullet")) runtime.destroyNow(*o);
        engine::GameObject& group = runtime.createObject("Objects");
        auto data = game::LevelSource::load(name);
        EXPECT_TRUE(data) << name;
        if (!data) return nullptr;
        game::LevelPlacer(runtime, catalog, nullptr).placeObjects(data->ListObjectData, group);
        engine::GameObject* player = runtime.findWithTag("Player");
        EXPECT_TRUE(player) << name;
        engine::GameObject* hand = player ? player->find("Gun") : nullptr;
        if (!hand) return nullptr;
        return spawn("Weapon", hand->transform().position(), hand)->getComponent<game::Weapon1>();
    }

    // Every body of the scene is finite, in place and in speed.
    void expectAllFinite(int shot) {
        for (engine::RigidBody2D* rb : runtime.findObjectsOfType<engine::RigidBody2D>()) {
            engine::Vec3 p = rb->transform().position();
            ASSERT_TRUE(p.isFinite()) << "shot " << shot << " " << rb->gameObject().path();
            ASSERT_TRUE(rb->velocity().isFinite()) << "shot " << shot << " " << rb->gameObject().path();
            ASSERT_TRUE(std::isfinite(rb->angularVelocity())) << "shot " << shot << " " << rb->gameObject().path();
        }
    }

    game::TemplateCatalog catalog;
};

}  // namespace

// Ten thousand shots of every kind, at random points, over the shipped levels (placed again
// every 50 shots): no value in any body ever stops being finite.
TEST_F(ShotSoak, TenThousandRandomShotsLeaveEveryBodyFinite) {
    std::vector<engine::TemplateRef> all;
    for (const std::string& name : library.listTemplates()) {
        std::string loadName = name.find('/') == std::string::npos ? name : "templates/" + name;
        all.push_back({loadName, library.load(loadName)});
    }
    catalog.rebuild(runtime, all);
    const std::vector<std::string> levels = {"city_1", "city_2", "city_3"};
    engine::Random::seed(2024);
    game::Weapon1* weapon = nullptr;
    using WeaponType = game::EnumState::WeaponType;
    for (int shot = 0; shot < 10000; ++shot) {
        if (shot % 50 == 0) {
            weapon = placeLevel(levels[static_cast<size_t>(shot / 50) % levels.size()]);
            ASSERT_TRUE(weapon);
            frames(2);
        }
        level->NumberOfMoves = 100;
        level->isWin = level->playerDie = false;
        game::StoredKeys::grenades().set(5);
        game::StoredKeys::rockets().set(5);
        int kind = engine::Random::range(0, 10);
        weapon->setWeaponType(kind < 8 ? WeaponType::BULLET : kind == 8 ? WeaponType::GRENADE : WeaponType::ROCKET);
        tap({engine::Random::range(-5.f, 5.f), engine::Random::range(-8.8f, 8.8f)});
        frames(2 + engine::Random::range(0, 30));
        expectAllFinite(shot);
        if (HasFatalFailure()) return;
    }
}
