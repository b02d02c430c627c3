/*
 * Runs a figure's life from start to death. Contacts reach ImpactForce, which weighs the knock
 * and, when it is hard enough, frees the parts, pushes one, calls Die and adds blood; Die can also
 * be called directly. Die latches isDie, then reports the death, drops the parachute, changes the
 * face and knocks accessories off, so those steps run once per figure. Blood and headshot effects
 * do not look at isDie and are scheduled for removal as they are made.
 */
#include "game/characters/Enemy.h"

#include <string>
#include <vector>

#include "engine/assets/Instantiator.h"
#include "engine/assets/TemplateDef.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/RigidBody2D.h"
#include "game/characters/BodyControler.h"
#include "game/characters/Eye.h"
#include "game/characters/Mouth.h"
#include "game/characters/PhuKien.h"
#include "game/characters/Sevice.h"
#include "game/core/EventManager.h"
#include "game/level/LevelManager.h"
#include "game/level/ReflectObjectController.h"

namespace game {

namespace {

constexpr float kParachuteGravityScale = 0.1f;
// Thirty times the floating scale, so a parachuter killed in the air drops fast.
constexpr float kFallingGravityScale = 3.f;
constexpr float kParachuteLifetime = 12.f;  // seconds after the figure first becomes active
constexpr float kDeadParachuterLifetime = 5.f;
constexpr float kKnockPush = 1000.f;        // added to the figure's x in the knock's force
constexpr float kAccessoryPush = 100.f;     // times the bullet direction, on dropped accessories

bool contains(const std::string& text, std::string_view piece) { return text.find(piece) != std::string::npos; }

}  // namespace

// Only figures tagged "Evil" get this sound in Die; types without a case of their own share the
// man's.
std::string_view Enemy::deathSound(EnumState::EnemyType type) {
    switch (type) {
        case EnumState::EnemyType::WOMEN: return "women die";
        case EnumState::EnemyType::SKELETON:
        case EnumState::EnemyType::ZOMBIE: return "monster die";
        default: return "male-death";
    }
}

std::string_view Enemy::cry(EnumState::EnemyType type) {
    // A woman, hostage or not, never cries with the man's voice.
    bool woman = type == EnumState::EnemyType::WOMEN || type == EnumState::EnemyType::HOSTAGE_WOMEN;
    return woman ? "oh no women" : "male-nooo";
}

void Enemy::playSound(std::string_view name, float delay) const {
    if (auto* audio = runtime().system<engine::AudioManager>()) audio->play(name, 1.f, delay);
}

void Enemy::Die(engine::Vec2 movingDir, EnumState::DieType type) {
    if (isDie) return;
    // Set before any event goes out, so a listener that calls Die again returns at the check
    // above.
    isDie = true;
    engine::GameObject& figure = gameObject();

    // The tag, not enemytype, decides the side; a figure with none of the three tags reports
    // nothing and makes no sound, but still goes through the steps below.
    if (figure.compareTag("Player") || figure.compareTag("hostage")) {
        // Losing the player's figure or a hostage loses the level.
        EventManager::TriggerEvent("PlayerKilled", &figure);
        playSound(cry(enemytype), kDeathSoundDelay);
    } else if (figure.compareTag("Evil")) {
        playSound(deathSound(enemytype), kDeathSoundDelay);
        // Before the event, so listeners see the limbs already loosened.
        if (enemytype == EnumState::EnemyType::SKELETON) looseSkeletonLimbs();
        EventManager::TriggerEvent("EnemyKilled", &figure, std::string(EnumState::name(type)));
    }

    // A handle that no longer resolves counts as no parachute, so such a figure gets no timed
    // removal here.
    if (runtime().get(Parachut)) dropParachute();

    if (Eye* e = eye.get()) e->Die();
    if (Mouth* m = mouth.get()) m->Die();

    knockAccessoriesOff(movingDir, type);

    if (auto* controller = figure.getComponent<ReflectObjectController>()) controller->StopAction();
}

void Enemy::looseSkeletonLimbs() {
    engine::GameObject& figure = gameObject();
    for (size_t i = 0; i < figure.childCount(); ++i) {
        engine::GameObject* part = figure.child(i);
        // One draw per child, limb or not, so a seeded run loses the same limbs.
        int coin = engine::Random::range(0, 2);
        if (!part || coin != 1) continue;
        // The match is case-sensitive: a part named "LeftLeg" qualifies, "leftleg" does not.
        if (!contains(part->name(), "Leg") && !contains(part->name(), "hand")) continue;
        auto* hinge = part->getComponent<engine::HingeJoint2D>();
        if (hinge && hinge->enabled()) hinge->setEnabled(false);
    }
}

void Enemy::dropParachute() {
    if (engine::GameObject* chute = runtime().get(Parachut)) runtime().destroy(*chute);
    Parachut = {};
    // onStart has already asked for removal at 12 s; a hit at 2 s asks for 7 s.
    runtime().destroy(gameObject(), kDeadParachuterLifetime);
    setGravityScaleOfParts(kFallingGravityScale);
}

void Enemy::setGravityScaleOfParts(float scale) {
    // A body that is inactive or disabled now keeps its old scale even if it is enabled later.
    for (auto* rb : gameObject().getComponentsInChildren<engine::RigidBody2D>())
        if (rb->isActiveAndEnabled()) rb->setGravityScale(scale);
}

void Enemy::knockAccessoriesOff(engine::Vec2 movingDir, EnumState::DieType type) {
    // A bullet takes only what is worn on the body; a blast, a knock or a headshot takes
    // what is worn on the head too.
    bool headToo = type != EnumState::DieType::BULLET;
    engine::GameObject& figure = gameObject();
    // Handles are gathered first and resolved again one by one, so the pushing loop does not
    // depend on the child list and skips an accessory that has gone meanwhile.
    std::vector<engine::ObjectHandle> taken;
    for (size_t i = 0; i < figure.childCount(); ++i) {
        engine::GameObject* part = figure.child(i);
        if (!part) continue;
        if (part->compareTag("phukien") || (headToo && part->compareTag("phukien_head"))) taken.push_back(part->handle());
    }
    for (engine::ObjectHandle h : taken) {
        engine::GameObject* accessory = runtime().get(h);
        if (!accessory) continue;
        engine::Vec2 c = accessory->transform().position().xy();
        // The joint is released here because OnlyRemove only blinks the colliders and leaves
        // joints alone.
        if (auto* joint = accessory->getComponent<engine::FixedJoint2D>()) joint->setEnabled(false);
        if (auto* phuKien = accessory->getComponent<PhuKien>()) phuKien->OnlyRemove();
        // An accessory at (2, 1) hit by a bullet going (1, 0) gets the force (102, 1), applied at
        // (2, 2), one unit above its position.
        if (auto* rb = accessory->getComponent<engine::RigidBody2D>())
            rb->addForceAtPosition({c.x + kAccessoryPush * movingDir.x, c.y + kAccessoryPush * movingDir.y},
                                   {c.x, c.y + 1.f});
    }
}

void Enemy::headshot(engine::Vec3 pos, engine::Vec2 /*movingDir*/) {
    if (!headshotPrelad.valid()) return;
    engine::Instantiator::Placement at;
    at.position = pos;
    at.rotationZ = 0.f;
    if (engine::GameObject* effect = engine::Instantiator::instantiate(runtime(), *headshotPrelad.def, nullptr, at))
        runtime().destroy(*effect, kEffectSeconds);
}

void Enemy::spawmBlood(engine::Vec3 pos) {
    if (numberBlood >= numberBloodMax || !canSpawmBlood) return;
    canSpawmBlood = false;
    // Counted even when blood is unset, and no method here lowers it, so the limit is for the
    // figure's life, not per hit.
    ++numberBlood;
    if (blood.valid()) {
        engine::Instantiator::Placement at;
        at.position = engine::Vec3{pos.x, pos.y, -10.f};
        at.rotationZ = 0.f;
        if (engine::GameObject* splash =
                engine::Instantiator::instantiate(runtime(), *blood.def, runtime().get(body), at))
            runtime().destroy(*splash, kEffectSeconds);
    }
    startRoutine(bloodPause());
}

engine::Routine Enemy::bloodPause() {
    co_await engine::WaitSeconds{kBloodPause};
    canSpawmBlood = true;
}

void Enemy::ImpactForce(engine::Transform& trans, const engine::Collision& collision) {
    if (!LevelManager::isActive || isDie) return;
    float f = Sevice::ImpactForce(collision);
    // With heath 10, a knock of 9.9 is ignored and 10 kills; weaker knocks do not add up.
    if (f < static_cast<float>(heath)) return;

    // The parts stand kinematic until something turns them loose; a knock that kills
    // does, so the push below moves the part and the figure falls.
    if (auto* controller = gameObject().getComponent<BodyControler>()) controller->setBodyToDynamic();
    engine::Vec3 at = transform().position();
    // A figure at (3, 2) gives the part a force of (1003, 2).
    if (auto* rb = trans.gameObject().getComponent<engine::RigidBody2D>()) rb->addForce({at.x + kKnockPush, at.y});

    playSound("blood hitting", 0.f);
    engine::Log::line("spawmBlood4");
    // COLLIDER is not BULLET, so head accessories come off too; the zero direction leaves their
    // push without a bullet part.
    Die({0.f, 0.f}, EnumState::DieType::COLLIDER);

    engine::Vec3 p = trans.position();
    float dx = engine::Random::range(-0.5f, 0.5f);
    float dy = engine::Random::range(-0.5f, 0.5f);
    spawmBlood({p.x + dx, p.y + dy, p.z});
}

void Enemy::onStart() {
    if (!runtime().get(Parachut)) return;
    // Floats down slowly, and goes after a while whether it was hit or not.
    setGravityScaleOfParts(kParachuteGravityScale);
    runtime().destroy(gameObject(), kParachuteLifetime);
}

void Enemy::describe(engine::TypeBuilder<Enemy>& t) {
    // isDie and numberBlood are left out: they are run state and start at false and 0 for each
    // figure.
    t.field("enemytype", &Enemy::enemytype)
        .field("heath", &Enemy::heath)
        .field("canSkill", &Enemy::canSkill)
        .field("blood", &Enemy::blood)
        .field("headshotPrelad", &Enemy::headshotPrelad)
        .field("Head", &Enemy::Head)
        .field("eye", &Enemy::eye)
        .field("mouth", &Enemy::mouth)
        .field("body", &Enemy::body)
        .field("Parachut", &Enemy::Parachut)
        .field("numberBloodMax", &Enemy::numberBloodMax)
        .field("canSpawmBlood", &Enemy::canSpawmBlood);
}

}  // namespace game
