/*
 * Funnels several triggers into one blast. Knocks, fuses and outside callers end in forceDestroy,
 * which accepts the first call made while a level is active, collects the colliders within radius
 * and hands them to blast. There the tag picks the effect, and AddForce does the throwing. Other
 * bombs in reach are only given a fuse, so a chain advances link by link instead of recursing
 * inside one call.
 */
#include "game/weapons/Bomb.h"

#include <string>
#include <vector>

#include "engine/assets/Instantiator.h"
#include "engine/assets/TemplateDef.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody2D.h"
#include "game/characters/BodyControler.h"
#include "game/characters/Enemy.h"
#include "game/characters/Sevice.h"
#include "game/core/Funstions.h"
#include "game/level/LevelManager.h"
#include "game/weapons/Breakable.h"
#include "game/weapons/SwitchMachine.h"

namespace game {
namespace {

// Throws: about 650 sideways and 850 up, drawn per body.
constexpr float kThrowUnit = 100.f;
constexpr int kSideMin = 6, kSideMax = 8;  // a in {6, 7}
constexpr int kUpMin = 8, kUpMax = 10;     // b in {8, 9}
constexpr float kThrowPointOffset = 0.1f;  // the force acts a little right of the centre: a spin

// Looks at the parent and grandparent only; a tag on the object itself or higher up does not
// count.
bool belongsToPlayer(const engine::GameObject& obj) {
    const engine::GameObject* parent = obj.parent();
    if (!parent) return false;
    if (parent->compareTag("Player")) return true;
    const engine::GameObject* grand = parent->parent();
    return grand && grand->compareTag("Player");
}

}  // namespace

void Bomb::playSound(const char* name) const {
    if (auto* audio = runtime().system<engine::AudioManager>()) audio->play(name);
}

void Bomb::onStart() {
    if (delayForceDestroy > 0.f) startRoutine(fuse(delayForceDestroy));
}

// Starts another routine without cancelling a burning one, so whichever runs out first decides. A
// bomb with 3 seconds left that gets a call with 1 goes off after 1.
void Bomb::forceDestroyDelay(float time) {
    delayForceDestroy = time;
    startRoutine(fuse(time));
}

engine::Routine Bomb::fuse(float seconds) {
    co_await engine::WaitSeconds{seconds};
    // If no level is active at this moment, forceDestroy returns with isExploed still false, so a
    // later trigger can set the bomb off.
    forceDestroy({0.f, 0.f});
}

void Bomb::onContactBegin(const engine::Collision& collision) {
    if (!CanColider || !LevelManager::isActive) return;
    // Balls roll into bombs in the levels' puzzles without setting them off.
    if (collision.other && collision.other->name().find("Ball") != std::string::npos) return;
    if (Sevice::ImpactForce(collision) >= kKnockThreshold) forceDestroy({0.f, 0.f});
}

void Bomb::forceDestroy(engine::Vec2 movingDir) {
    if (!LevelManager::isActive || isExploed) return;
    // Set before the blast touches anything, so a trigger that comes back to this bomb meanwhile
    // stops at the check above.
    isExploed = true;
    Funstions::SnakeCamenra(snake);
    playSound("Explosion1");

    const engine::Vec3 centre = transform().position();
    // Weak references: a death or a push below may change the scene under the list.
    std::vector<engine::Ref<engine::Collider2D>> reached;
    for (engine::Collider2D* c : engine::PhysicsSystem::of(runtime()).overlapCircleAll(centre.xy(), radius))
        reached.emplace_back(c);
    for (const auto& ref : reached)
        if (engine::Collider2D* c = ref.get()) blast(*c, movingDir);

    if (BomExpolor.valid()) {
        engine::Instantiator::Placement at;
        at.position = centre;
        at.rotationZ = 0.f;
        if (engine::GameObject* effect = engine::Instantiator::instantiate(runtime(), *BomExpolor.def, nullptr, at))
            runtime().destroy(*effect, kEffectLifetime);
    }
    runtime().destroy(gameObject());
}

void Bomb::blast(engine::Collider2D& item, engine::Vec2 movingDir) {
    engine::GameObject& obj = item.gameObject();
    const std::string& tag = obj.tag();
    // Comes first, so an object with Fx anywhere in its tag is neither thrown nor damaged.
    if (tag.find("Fx") != std::string::npos) return;
    if (!CanDamagePlayer && belongsToPlayer(obj)) return;

    if (tag == "enemy") {
        engine::GameObject* figure = obj.parent();
        if (Enemy* enemy = figure ? figure->getComponent<Enemy>() : nullptr) {
            // A figure already dead skips the sound and the death, but its part in reach still
            // bleeds and is thrown.
            if (!enemy->isDie) {
                playSound("blood hitting");
                if (auto* controler = figure->getComponent<BodyControler>()) controler->setBodyToDynamic();
                enemy->Die({0.f, 0.f}, EnumState::DieType::BOMB);
            }
            enemy->spawmBlood(obj.transform().position());
            AddForce(item);
        }
    } else if (tag == "bomb") {
        // The search can return this bomb's own collider, hence the check against this. In a row
        // where each bomb reaches just the next, the third goes off 2 seconds after the first.
        if (Bomb* other = obj.getComponent<Bomb>(); other && other != this) other->forceDestroyDelay(kChainDelay);
    } else if (tag == "Switch") {
        playSound("hit2");
        AddForce(item);
        SwitchMachine::playAll(obj);
    }

    // Every body in reach is thrown, whatever it is: figures' parts and switches twice.
    if (obj.getComponent<engine::RigidBody2D>()) AddForce(item);
    // A bullet direction of (1, 0) gives glass a push of (2, 0); a fuse or a knock gives (0, 0).
    if (Breakable* glass = obj.getComponent<Breakable>()) glass->takeDamage(kGlassDamage, movingDir * 2.f, {0.f, 0.f});
}

// Picks the side by comparing x positions; an item level with the bomb in x goes right. With the
// bomb at x = 2, a = 6 and b = 9, an item at (3, 1) gets the force (603, 901) at the point (3.1,
// 1), and one at (1, 1) gets (-601, 901).
void Bomb::AddForce(engine::Collider2D& item) {
    auto* body = item.gameObject().getComponent<engine::RigidBody2D>();
    if (!body) return;
    const engine::Vec3 p = item.gameObject().transform().position();
    const float bx = transform().position().x;
    const int a = engine::Random::range(kSideMin, kSideMax);
    const int b = engine::Random::range(kUpMin, kUpMax);
    const float side = p.x < bx ? -1.f : 1.f;
    // The item's own position is part of the force, as the levels were tuned with it.
    body->addForceAtPosition({side * (p.x + kThrowUnit * static_cast<float>(a)), p.y + kThrowUnit * static_cast<float>(b)},
                             {p.x + kThrowPointOffset, p.y});
}

void Bomb::describe(engine::TypeBuilder<Bomb>& t) {
    t.field("snake", &Bomb::snake)
        .field("BomExpolor", &Bomb::BomExpolor)
        .field("radius", &Bomb::radius)
        .field("CanDamagePlayer", &Bomb::CanDamagePlayer)
        .field("CanColider", &Bomb::CanColider)
        .field("delayForceDestroy", &Bomb::delayForceDestroy);
    t.op("forceDestroyDelay", &Bomb::forceDestroyDelay);
}

}  // namespace game
