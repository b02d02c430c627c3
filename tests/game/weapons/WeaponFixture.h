#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/platform/EngineComponentTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/store/Storage.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "game/characters/BodyAccess.h"
#include "game/characters/BodyControler.h"
#include "game/characters/Enemy.h"
#include "game/core/Const.h"
#include "game/core/EventManager.h"
#include "game/core/GameComponentTypes.h"
#include "tests/support/SpawnTemplate.h"
#include "game/level/LevelManager.h"
#include "game/weapons/Breakable.h"
#include "game/weapons/SwitchMachine.h"
#include "tests/support/TempDir.h"

namespace weapontest {

// Keeps the events a test cares about as "<event>:<param>" ("-" for none), in order.
struct EventLog : engine::Component {
    std::vector<std::string> heard;

    // The bus does not tell a handler which event it hears: one handler per name.
    void listen(const std::string& name) {
        game::EventManager::StartListening(name, game::MyEvent::Listener::bind(*this, handlerFor(name)));
    }
    size_t count(const std::string& entry) const {
        return static_cast<size_t>(std::count(heard.begin(), heard.end(), entry));
    }

private:
    using Handler = void (EventLog::*)(engine::GameObject*, const game::EventParam&, const game::EventParam&);
#define WEAPONTEST_HANDLER(fn, event)                                                        \
    void fn(engine::GameObject*, const game::EventParam& p, const game::EventParam&) {       \
        heard.push_back(std::string(event) + ":" + p.value_or("-"));                         \
    }
    WEAPONTEST_HANDLER(shot, "Shot")
    WEAPONTEST_HANDLER(reset, "ResetGunSelect")
    WEAPONTEST_HANDLER(enemy, "EnemyKilled")
    WEAPONTEST_HANDLER(player, "PlayerKilled")
    WEAPONTEST_HANDLER(close, "DialogClose")
    WEAPONTEST_HANDLER(gun, "SelectGun")
    WEAPONTEST_HANDLER(grenade, "SelectGrenade")
    WEAPONTEST_HANDLER(rocket, "SelectRocket")
#undef WEAPONTEST_HANDLER
    static Handler handlerFor(const std::string& name) {
        if (name == "Shot") return &EventLog::shot;
        if (name == "ResetGunSelect") return &EventLog::reset;
        if (name == "EnemyKilled") return &EventLog::enemy;
        if (name == "PlayerKilled") return &EventLog::player;
        if (name == "DialogClose") return &EventLog::close;
        if (name == "SelectGun") return &EventLog::gun;
        if (name == "SelectGrenade") return &EventLog::grenade;
        return &EventLog::rocket;
    }
};

// Glass as bullets and blasts see it: remembers every damage.
struct GlassSpy : engine::Component, game::Breakable {
    struct Hit {
        int dame;
        engine::Vec2 move, at;
    };
    std::vector<Hit> hits;
    void takeDamage(int dame, engine::Vec2 bulletMove, engine::Vec2 aatPos) override {
        hits.push_back({dame, bulletMove, aatPos});
    }
};

// A switch machine that counts how often it was set off.
struct MachineSpy : engine::Component, game::SwitchMachine {
    int plays = 0;
    void Play() override { ++plays; }
};

// A runtime with the shipped templates, the event bus, a silent audio manager, physics,
// tweens, input, the main camera at z = -10 (a 10 x 17.8 unit view around the origin), a
// bare level manager, a save store in a temp folder and an active level.
class WeaponWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    WeaponWorld() {
        engine::Log::setEcho(false);
        engine::Log::clear();
        engine::Resources::useDefaultRoots();
        engine::EngineComponentTypes::registerAll(registry);
        game::GameComponentTypes::registerAll(registry);
        engine::TemplateLibrary::setCurrent(&library);
        engine::Random::seed(11);
        EXPECT_TRUE(storage.open(dataDir.path() / game::Const::FILECOMMON)) << storage.error();
        engine::Storage::setCurrent(&storage);

        audio = &runtime.addSystem<engine::AudioManager>({engine::FramePhase::Input}, nullptr);
        input = &runtime.addSystem<engine::InputSystem>({engine::FramePhase::Input});
        engine::PhysicsSystem::of(runtime);
        engine::TweenManager::of(runtime);

        engine::GameObject& cam = runtime.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0.f, 0.f, -10.f});
        camera = &cam.addComponent<engine::Camera>();
        shake = &cam.addComponent<engine::CameraShake>();
        shake->presets = engine::CameraShake::defaultPresets();

        runtime.createObject("EventManager").addComponent<game::EventManager>();
        events = &runtime.createObject("EventLog").addComponent<EventLog>();
        for (const char* n : {"Shot", "ResetGunSelect", "EnemyKilled", "PlayerKilled", "DialogClose", "SelectGun",
                              "SelectGrenade", "SelectRocket"})
            events->listen(n);
        level = &runtime.createObject("LevelManager").addComponent<game::LevelManager>();
        game::LevelManager::isActive = true;
        game::Const::DialogShowing = false;
    }
    ~WeaponWorld() override {
        game::LevelManager::isActive = false;
        game::Const::DialogShowing = false;
        engine::Storage::setCurrent(nullptr);
        engine::TemplateLibrary::setCurrent(nullptr);
        engine::Log::setEcho(true);
    }

    engine::GameObject* spawn(const std::string& templ, engine::Vec3 at = {}, engine::GameObject* parent = nullptr) {
        return testsupport::spawnTemplate(library, runtime, templ, at, parent);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.frame(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
    // Frames until the condition holds (at most `limit`); the number of frames it took, or -1.
    template <typename F>
    int framesUntil(F condition, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            runtime.frame(kFrame);
            if (condition()) return i;
        }
        return -1;
    }

    // The finger, in world points through the main camera.
    void pointer(engine::PointerEvent::Kind kind, engine::Vec2 world) {
        input->pushPointer({kind, camera->worldToScreen(world)});
    }
    void press(engine::Vec2 w) { pointer(engine::PointerEvent::Kind::Down, w); }
    void moveTo(engine::Vec2 w) { pointer(engine::PointerEvent::Kind::Move, w); }
    void lift(engine::Vec2 w) { pointer(engine::PointerEvent::Kind::Up, w); }
    // A tap: down on one frame, up on the next, at the same point.
    void tap(engine::Vec2 w) {
        press(w);
        lift(w);
    }

    // A box of the given size centred at `at`; static unless a mass is given, then
    // dynamic without gravity so a push shows as its velocity.
    engine::GameObject& box(const std::string& name, const std::string& tag, engine::Vec2 at, engine::Vec2 size,
                            float dynamicMass = 0.f, engine::GameObject* parent = nullptr) {
        engine::GameObject& g = runtime.createObject(name, parent);
        g.setTag(tag);
        g.transform().setPosition({at.x, at.y, 0.f});
        auto& rb = g.addComponent<engine::RigidBody2D>();
        if (dynamicMass > 0.f) {
            rb.setMass(dynamicMass);
            rb.setGravityScale(0.f);
        } else {
            rb.setBodyType(engine::BodyType::Static);
        }
        g.addComponent<engine::BoxCollider2D>().setSize(size);
        return g;
    }

    // A figure without joints: a parent with Enemy and BodyControler and, as asked, a trunk
    // ("Body", tag "enemy"), a hand ("Hand", tag "enemy") and a head ("Head", tag
    // "headshot", with BodyAccess), each a weightless dynamic box of 1 kg placed apart.
    struct Figure {
        game::Enemy* enemy = nullptr;
        engine::GameObject* body = nullptr;
        engine::GameObject* hand = nullptr;
        engine::GameObject* head = nullptr;
    };
    Figure figure(const std::string& parentTag, game::EnumState::EnemyType type, engine::Vec2 trunk,
                  engine::Vec2 hand, engine::Vec2 head) {
        Figure f;
        engine::GameObject& root = runtime.createObject("Figure");
        root.setTag(parentTag);
        f.body = &box("Body", "enemy", trunk, {0.3f, 0.5f}, 1.f, &root);
        f.hand = &box("Hand", "enemy", hand, {0.2f, 0.2f}, 1.f, &root);
        f.head = &box("Head", "headshot", head, {0.3f, 0.3f}, 1.f, &root);
        auto& controler = root.addComponent<game::BodyControler>();
        f.enemy = &root.addComponent<game::Enemy>();
        f.enemy->enemytype = type;
        f.enemy->body = f.body->handle();
        f.enemy->Head = f.head->handle();
        auto& access = f.head->addComponent<game::BodyAccess>();
        access.enemy.reset(f.enemy);
        access.bodyControler.reset(&controler);
        return f;
    }

    // The names of the sounds whose start came, in order.
    std::vector<std::string> sounds() const {
        std::vector<std::string> out;
        for (const auto& p : audio->played()) out.push_back(p.name);
        return out;
    }
    size_t soundCount(const std::string& name) const {
        auto s = sounds();
        return static_cast<size_t>(std::count(s.begin(), s.end(), name));
    }
    size_t tagged(const char* tag) const { return runtime.findAllWithTag(tag).size(); }

    testsupport::TempDir dataDir;
    engine::Storage storage;
    engine::ComponentRegistry registry;
    engine::TemplateLibrary library{registry};
    engine::Runtime runtime;
    engine::AudioManager* audio = nullptr;
    engine::InputSystem* input = nullptr;
    engine::Camera* camera = nullptr;
    engine::CameraShake* shake = nullptr;
    EventLog* events = nullptr;
    game::LevelManager* level = nullptr;
};

}  // namespace weapontest
