#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Collision.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/platform/EngineComponentTypes.h"
#include "engine/tween/TweenManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameComponentTypes.h"
#include "tests/support/SpawnTemplate.h"
#include "game/level/LevelManager.h"

namespace chartest {

// Keeps every "EnemyKilled" and "PlayerKilled" as "<event>:<object name>:<param>".
struct DeathLog : engine::Component {
    std::vector<std::string> heard;
    void onEnable() override {
        game::EventManager::StartListening("EnemyKilled", game::MyEvent::Listener::bind(*this, &DeathLog::enemy));
        game::EventManager::StartListening("PlayerKilled", game::MyEvent::Listener::bind(*this, &DeathLog::player));
    }
    void enemy(engine::GameObject* o, const game::EventParam& p, const game::EventParam&) { add("EnemyKilled", o, p); }
    void player(engine::GameObject* o, const game::EventParam& p, const game::EventParam&) { add("PlayerKilled", o, p); }
    void add(const char* what, engine::GameObject* o, const game::EventParam& p) {
        heard.push_back(std::string(what) + ":" + (o ? o->name() : "-") + ":" + p.value_or("-"));
    }
};

// A runtime with the shipped templates, the event bus, a silent audio manager, physics and
// an active level; figures come from content/templates.
class FigureTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    FigureTest() {
        engine::Log::setEcho(false);
        engine::Log::clear();
        engine::Resources::useDefaultRoots();
        engine::EngineComponentTypes::registerAll(registry);
        game::GameComponentTypes::registerAll(registry);
        engine::Random::seed(7);
        audio = &runtime.addSystem<engine::AudioManager>({engine::FramePhase::Input}, nullptr);
        engine::PhysicsSystem::of(runtime);
        engine::TweenManager::of(runtime);
        runtime.createObject("EventManager").addComponent<game::EventManager>();
        deaths = &runtime.createObject("DeathLog").addComponent<DeathLog>();
        game::LevelManager::isActive = true;
    }
    ~FigureTest() override {
        game::LevelManager::isActive = false;
        engine::Log::setEcho(true);
    }

    // The library lists every template by the name it loads it by.
    static std::string loadName(const std::string& listed) { return listed; }

    engine::GameObject* spawn(const std::string& templ, engine::Vec3 at = {}, engine::GameObject* parent = nullptr) {
        return testsupport::spawnTemplate(library, runtime, templ, at, parent);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.frame(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

    // A static box of the given size centred at `at`, tagged as asked.
    engine::GameObject& ground(engine::Vec2 at, engine::Vec2 size, const std::string& tag = "terrain") {
        engine::GameObject& g = runtime.createObject("Ground");
        g.setTag(tag);
        g.transform().setPosition({at.x, at.y, 0.f});
        g.addComponent<engine::RigidBody2D>().setBodyType(engine::BodyType::Static);
        g.addComponent<engine::BoxCollider2D>().setSize(size);
        return g;
    }

    // A contact notice as the physics layer delivers it, with a chosen summed impulse.
    static engine::Collision knock(float impulse, engine::GameObject* other = nullptr) {
        engine::Collision c;
        c.other = other;
        c.otherBody = other;
        c.normal = {0.f, -1.f};
        c.normalImpulse = impulse;
        return c;
    }

    // The names of the sounds whose start came, in order.
    std::vector<std::string> sounds() const {
        std::vector<std::string> out;
        for (const auto& p : audio->played()) out.push_back(p.name);
        return out;
    }

    engine::ComponentRegistry registry;
    engine::TemplateLibrary library{registry};
    engine::Runtime runtime;
    engine::AudioManager* audio = nullptr;
    DeathLog* deaths = nullptr;
};

}  // namespace chartest
