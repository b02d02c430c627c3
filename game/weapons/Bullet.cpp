#include "game/weapons/Bullet.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/BodyAccess.h"
#include "game/characters/BodyControler.h"
#include "game/characters/Enemy.h"
#include "game/characters/PhuKien.h"
#include "game/core/Funstions.h"
#include "game/weapons/Bomb.h"
#include "game/weapons/Breakable.h"
#include "game/weapons/SweptProbe.h"
#include "game/weapons/SwitchMachine.h"

namespace game {
namespace {

using DieType = EnumState::DieType;

constexpr std::string_view kChildElev = "childElev";

// Push strengths by what is hit; skeletons are lighter and get the smaller ones.
struct Strength {
    float skeleton;
    float other;
};
constexpr Strength kHeadPush{200.f, 700.f};         // the head's own body
constexpr Strength kHeadUnderHatPush{400.f, 1200.f};  // the head, through an accessory that gives way
constexpr Strength kTrunkPush{500.f, 1000.f};       // the trunk, for a hit anywhere on the figure
constexpr float kSwitchPush = 400.f;
constexpr float kAccessoryPush = 500.f;
constexpr float kWoodPush = 500.f;
constexpr float kTerrainPush = 1000.f;

float strengthFor(const Enemy* enemy, Strength s) {
    return enemy && enemy->enemytype == EnumState::EnemyType::SKELETON ? s.skeleton : s.other;
}

engine::RigidBody2D* bodyOf(engine::Runtime& runtime, engine::ObjectHandle h) {
    engine::GameObject* o = runtime.get(h);
    return o ? o->getComponent<engine::RigidBody2D>() : nullptr;
}

}  // namespace

void Bullet::setMovingDir(engine::Vec2 value) {
    movingDir = value * power;
    turnPicture();
}

void Bullet::playSound(std::string_view name) const {
    if (auto* audio = runtime().system<engine::AudioManager>()) audio->play(name);
}

float Bullet::readProbeRadius() const {
    const engine::SpriteRenderer* sprite = characterSpRender.get();
    if (!sprite) return 0.f;
    return sprite->spriteSize().x * 0.5f;
}

void Bullet::turnPicture() {
    // The picture points along +x; it shows the way the bullet flies.
    engine::SpriteRenderer* picture = bullet.get();
    if (!picture || movingDir.sqrLength() == 0.f) return;
    picture->gameObject().transform().setRotationZ(std::atan2(movingDir.y, movingDir.x) * 57.29578f);
}

void Bullet::onStart() {
    // The frame loop already runs at 60 frames per second, which the 1.25-unit step of a
    // bullet at full speed assumes.
    radius_ = readProbeRadius();
    if (radius_ <= 0.f) engine::Log::line("Bullet " + gameObject().name() + ": no probe sprite, radius 0");
    if (!bullet) engine::Log::line("Bullet " + gameObject().name() + ": no picture; it stops at once");
    startRoutine(arm());
}

engine::Routine Bullet::arm() {
    co_await engine::WaitSeconds{kArmingSeconds};
    active = true;
}

void Bullet::stop(float lifetime) {
    if (!stopped_) {
        stopped_ = true;
        // A resting bullet leaves no more trail; the sparks already out fade where they are.
        for (auto* trail : gameObject().getComponentsInChildren<engine::ParticleSystem>()) trail->stopEmitting();
    }
    runtime().destroy(gameObject(), lifetime);  // of repeated requests the first decides
}

void Bullet::update() {
    if (NumberOfLive < 1) {
        stop(kSpentLifetime);
        return;
    }
    const engine::SpriteRenderer* picture = bullet.get();
    if (stopped_ || !picture || !picture->isVisible()) {
        stop(kOutOfViewLifetime);
        return;
    }
    engine::GameObject* mover = runtime().get(characterTrans);
    if (!mover) return;

    const float dt = runtime().time().deltaTime;
    const engine::Vec2 from = mover->transform().position().xy();
    const engine::Vec2 step = movingDir * (speed * dt);
    if (auto met = sweep(from, step)) {
        // It goes as far as the surface and bounces there; the rest of the move is lost, as
        // a frame handles one collider.
        const engine::Vec2 p = from + step * met->fraction;
        mover->transform().setPosition({p.x, p.y, 0.f});
        if (engine::Collider2D* hit = engine::PhysicsSystem::of(runtime()).colliderComponent(met->collider)) {
            freeLiftPart(hit->gameObject());
            react(*hit, p, met->normal);
        }
        return;
    }
    const engine::Vec2 p = from + step;
    mover->transform().setPosition({p.x, p.y, 0.f});

    engine::Collider2D* hit =
        engine::PhysicsSystem::of(runtime()).overlapCircle(p + movingDir * kProbeAhead, radius_);
    // A hard surface here is one the sweep let go: the bullet runs along it or leaves it.
    if (!hit || isHardSurface(*hit)) return;
    freeLiftPart(hit->gameObject());
    react(*hit, p, {});
}

bool Bullet::isHardSurface(const engine::Collider2D& collider) const {
    const engine::GameObject& obj = collider.gameObject();
    const std::string& tag = obj.tag();
    if (tag == "Wall" || tag == "terrain" || tag == "Switch" || tag == "bomb") return true;
    if (tag == "Wooden") return obj.getComponent<engine::SpriteRenderer>() != nullptr;
    if (tag == "phukien_head" || tag == "phukien") {
        const PhuKien* worn = obj.getComponent<PhuKien>();
        return active && worn && worn->canProtect;
    }
    return false;
}

std::optional<engine::CastHit> Bullet::sweep(engine::Vec2 from, engine::Vec2 step) const {
    return SweptProbe::first(engine::PhysicsSystem::of(runtime()), from + movingDir * kProbeAhead, radius_, step,
                             [this](const engine::Collider2D& c) { return isHardSurface(c); });
}

void Bullet::freeLiftPart(engine::GameObject& hitObject) {
    std::string name = hitObject.name();
    if (name.find(kChildElev) == std::string::npos) return;
    // A part of a lift that a level placed inside it: a hit frees it into the level.
    engine::Log::line(name);
    if (engine::GameObject* objects = runtime().find("Objects")) hitObject.setParent(objects, true);
    for (size_t at; (at = name.find(kChildElev)) != std::string::npos;) name.erase(at, kChildElev.size());
    hitObject.setName(name);
}

void Bullet::react(engine::Collider2D& hit, engine::Vec2 p, engine::Vec2 surfaceNormal) {
    engine::GameObject& obj = hit.gameObject();
    const std::string& tag = obj.tag();

    if (tag == "Wall") {
        playSound("hit2");
        bounceOff(surfaceNormal);
        if (engine::Random::range(0, kWallShakeOneIn) == 0) Funstions::SnakeCamenra(EnumState::Snake::GunShot);
    } else if (tag == "headshot") {
        if (!active) return;
        hitHead(hit, p, false);
    } else if (tag == "phukien_head") {
        if (!active) return;
        PhuKien* hat = obj.getComponent<PhuKien>();
        if (hat && hat->canProtect) {
            hat->RemoveFormHead(movingDir, p);
            bounceOffWearer(p, surfaceNormal);
            playSound("hit2");
            AddForce(&hit, kAccessoryPush);
        } else {
            hitHead(hit, p, true);
        }
    } else if (tag == "enemy") {
        hitFigurePart(hit, p);
    } else if (tag == "Switch") {
        playSound("hit2");
        AddForce(&hit, kSwitchPush);
        bounceOff(surfaceNormal);
        SwitchMachine::playAll(obj);
    } else if (tag == "bomb") {
        if (Bomb* bomb = obj.getComponentInParent<Bomb>()) bomb->forceDestroy(movingDir);
        NumberOfLive = 0;
    } else if (tag == "Wooden") {
        playSound("hit2");
        if (!obj.getComponent<engine::SpriteRenderer>()) {
            AddForce(&hit, kWoodPush);
            return;
        }
        if (Breakable* glass = obj.getComponent<Breakable>()) glass->takeDamage(1, movingDir, p);
        else AddForce(&hit, kWoodPush);
        bounceOff(surfaceNormal);
    } else if (tag == "terrain") {
        playSound("hit2");
        AddForce(&hit, kTerrainPush);
        bounceOff(surfaceNormal);
    } else if (tag == "phukien") {
        if (!active) return;
        playSound("hit2");
        if (PhuKien* worn = obj.getComponent<PhuKien>(); worn && worn->canProtect) {
            worn->RemoveFormHead(movingDir, p);
            bounceOffWearer(p, surfaceNormal);
        }
        AddForce(&hit, kAccessoryPush);
    } else if (tag == "rope") {
        playSound("chain broken");
        runtime().destroy(obj);
    }
}

void Bullet::hitHead(engine::Collider2D& hit, engine::Vec2 p, bool pushHeadObject) {
    playSound("blood hitting");
    BodyAccess* access = hit.gameObject().getComponent<BodyAccess>();
    Enemy* enemy = access ? access->enemy.get() : nullptr;
    if (!enemy) return;
    const engine::Vec3 at{p.x, p.y, 0.f};
    if (!enemy->isDie) {
        if (BodyControler* controler = access->bodyControler.get()) controler->setBodyToDynamic();
        enemy->headshot(at, movingDir);
        enemy->Die(movingDir, DieType::HEADSHOT);
    }
    enemy->spawmBlood(at);
    if (pushHeadObject) AddForce(bodyOf(runtime(), enemy->Head), strengthFor(enemy, kHeadUnderHatPush));
    else AddForce(&hit, strengthFor(enemy, kHeadPush));
}

void Bullet::hitFigurePart(engine::Collider2D& hit, engine::Vec2 p) {
    engine::GameObject* figure = hit.gameObject().parent();
    Enemy* enemy = figure ? figure->getComponent<Enemy>() : nullptr;
    if (!enemy) return;
    // The shooter's own parts are in the way of its fresh bullet.
    if (figure->compareTag("Player") && !active) return;
    if (!enemy->isDie) {
        playSound("blood hitting");
        if (auto* controler = figure->getComponent<BodyControler>()) controler->setBodyToDynamic();
        enemy->Die(movingDir, DieType::BULLET);
    }
    enemy->spawmBlood({p.x, p.y, 0.f});
    AddForce(bodyOf(runtime(), enemy->body), strengthFor(enemy, kTrunkPush));
}

void Bullet::Reflect(engine::Vec2 playerPos) { bounceOff(castNormal(playerPos)); }

engine::Vec2 Bullet::castNormal(engine::Vec2 playerPos) const {
    if (movingDir.sqrLength() == 0.f) return {};
    auto cast = engine::PhysicsSystem::of(runtime()).circleCast(playerPos - movingDir * kCastBack, radius_, movingDir,
                                                               kCastDistance);
    return cast ? cast->normal : engine::Vec2{};
}

void Bullet::bounceOffWearer(engine::Vec2 p, engine::Vec2 accessoryNormal) {
    // The accessory has just given way (it stops being solid as it comes off): the bullet
    // glances off what it was worn on, or off the accessory itself when nothing is close
    // behind, so that a protecting accessory never lets the shot through.
    const engine::Vec2 behind = castNormal(p);
    bounceOff(behind.sqrLength() > 0.f ? behind : accessoryNormal);
}

void Bullet::bounceOff(engine::Vec2 n) {
    --NumberOfLive;
    // The last reflecting hit leaves the bullet resting at the surface.
    if (NumberOfLive <= 0) return;
    engine::Vec2 reflected = engine::Vec2::reflect(movingDir, n).normalized();
    if (reflected.sqrLength() == 0.f) reflected = movingDir.normalized();
    movingDir = reflected * power;
    turnPicture();
}

void Bullet::AddForce(engine::RigidBody2D* body, float strength) {
    if (!body) return;
    engine::Vec2 P = transform().position().xy();
    engine::Vec2 at = P;
    if (engine::GameObject* mover = runtime().get(characterTrans)) at = mover->transform().position().xy();
    // The bullet's own position is part of the force, as the levels were tuned with it.
    body->addForceAtPosition({P.x + movingDir.x * strength, P.y + movingDir.y * strength}, at);
}

void Bullet::AddForce(engine::Collider2D* collider, float strength) {
    if (!collider) return;
    AddForce(collider->gameObject().getComponent<engine::RigidBody2D>(), strength);
}

void Bullet::describe(engine::TypeBuilder<Bullet>& t) {
    t.field("bullet", &Bullet::bullet)
        .field("characterTrans", &Bullet::characterTrans)
        .field("characterSpRender", &Bullet::characterSpRender)
        .field("movingDir", &Bullet::movingDir)
        .field("speed", &Bullet::speed)
        .field("power", &Bullet::power)
        .field("NumberOfLive", &Bullet::NumberOfLive);
}

}  // namespace game
