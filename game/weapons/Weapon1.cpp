/*
 * Turns touches into aiming and shots. update() follows the first touch: a press shows the aiming
 * line, a drag turns the weapon, and a release calls Shot(), which settles the weapon type and
 * starts a turn towards the touch. The projectile leaves only when that turn completes, in
 * bulletComplete, rocketComplete or GanedaerComplete, so each of these checks the level again. A
 * permitted shot takes one from the level's NumberOfMoves; rockets and grenades also draw on a
 * stored stock, and using up that stock puts the gun back in hand.
 */
#include "game/weapons/Weapon1.h"

#include <cmath>
#include <string>

#include "engine/assets/Instantiator.h"
#include "engine/assets/TemplateDef.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/ObjectTweens.h"
#include "game/core/Const.h"
#include "game/core/EventManager.h"
#include "game/core/Funstions.h"
#include "game/core/StoredKeys.h"
#include "game/level/LevelManager.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/BulletRocket.h"
#include "game/weapons/CurrentLevel.h"

namespace game {
namespace {

// A length of 1e-5 or less gives the zero vector, which avoids dividing by almost nothing.
engine::Vec3 normalized3(engine::Vec3 v) {
    float len = v.length();
    return len > 1e-5f ? v * (1.f / len) : engine::Vec3{};
}

}  // namespace

void Weapon1::onStart() {
    if (engine::GameObject* button = runtime().find("GunSelect")) GunSelect = button->handle();
    changeImage();
}

// Changes type and picture together. Code that writes type directly, as Shot does, has to call
// changeImage itself.
void Weapon1::setWeaponType(WeaponType t) {
    type = t;
    changeImage();
}

void Weapon1::show(engine::ObjectHandle object, bool shown) const {
    if (engine::GameObject* o = runtime().get(object)) o->setActive(shown);
}

void Weapon1::changeImage() {
    // All three are hidden first, so the picture of the previous type cannot stay on beside the
    // new one.
    show(imgGun, false);
    show(imgGrenade, false);
    show(imgRocket, false);
    switch (type) {
        case WeaponType::BULLET: show(imgGun, true); break;
        case WeaponType::GRENADE: show(imgGrenade, true); break;
        case WeaponType::ROCKET: show(imgRocket, true); break;
    }
}

void Weapon1::playSound(std::string_view name) const {
    if (auto* audio = runtime().system<engine::AudioManager>()) audio->play(name);
}

bool Weapon1::touchPoint(engine::Vec3& out) const {
    const engine::Camera* camera = engine::Camera::main();
    const engine::InputSystem* input = engine::InputSystem::of(runtime());
    if (!camera || !input) return false;
    // With no touch reported, the pointer position stands in.
    engine::Vec2 screen = input->touchCount() > 0 ? input->touch(0).position : input->pointerPosition();
    out = camera->screenToWorldPoint({screen, 0.f});
    return true;
}

void Weapon1::update() {
    if (!LevelManager::isActive || Const::DialogShowing) return;
    const engine::InputSystem* input = engine::InputSystem::of(runtime());
    if (!input || input->touchCount() == 0) return;
    switch (input->touch(0).phase) {
        case engine::TouchPhase::Began: show(line, true); break;
        case engine::TouchPhase::Moved: {
            engine::Vec3 touch;
            if (!touchPoint(touch)) break;
            // Every angle is accepted: the aim has no limits.
            turnTo(Funstions::AngleBetweenVector2(transform().position().xy(), touch.xy()), kAimSeconds, 0.f, nullptr);
            break;
        }
        // A cancelled touch only hides the line; a lifted one hides it inside Shot, which also
        // fires.
        case engine::TouchPhase::Canceled: show(line, false); break;
        case engine::TouchPhase::Ended: Shot(); break;
        case engine::TouchPhase::Stationary: break;
    }
}

// Only sets the turn up and returns, so whatever must wait for its end belongs in onDone. A
// nullptr becomes an empty function and is not attached.
void Weapon1::turnTo(float degrees, float duration, float delay, std::function<void()> onDone) {
    auto& tween = engine::ObjectTweens(gameObject()).rotate({0.f, 0.f, degrees}, duration);
    if (delay > 0.f) tween.setDelay(delay);
    if (onDone) tween.onComplete(std::move(onDone));
}

bool Weapon1::onWeaponButton(engine::Vec3 touch) {
    engine::GameObject* button = runtime().get(GunSelect);
    if (!button) {
        // The button may have been hidden when the weapon started; look again.
        button = runtime().find("GunSelect");
        // Storing an empty handle when the search fails makes the next release search again.
        GunSelect = button ? button->handle() : engine::ObjectHandle{};
    }
    if (!button) return false;
    engine::Vec3 b = button->transform().position();
    // Strict comparisons: a touch exactly on the edge of the square is outside it. Depth is
    // ignored.
    return touch.x > b.x - kButtonHalfSize && touch.x < b.x + kButtonHalfSize && touch.y > b.y - kButtonHalfSize &&
           touch.y < b.y + kButtonHalfSize;
}

void Weapon1::Shot() {
    show(line, false);
    engine::Vec3 touch;
    if (!touchPoint(touch)) {
        engine::Log::line("Weapon1: no main camera or input; nothing fired");
        return;
    }
    if (onWeaponButton(touch)) return;  // lifted on the weapon button: nothing is fired

    if (type == WeaponType::GRENADE || type == WeaponType::ROCKET) {
        int stock = (type == WeaponType::GRENADE ? StoredKeys::grenades() : StoredKeys::rockets()).get();
        // An empty stock falls back to the gun before the switch below picks a branch. Nothing is
        // deducted here; that waits until the turn has ended.
        if (stock <= 0) type = WeaponType::BULLET;
    }
    changeImage();

    switch (type) {
        case WeaponType::BULLET: aimAndThen(touch, &Weapon1::bulletComplete); break;
        case WeaponType::ROCKET: aimAndThen(touch, &Weapon1::rocketComplete); break;
        case WeaponType::GRENADE: {
            // The wind-up swings the arm back on the far side, then the throw turns to the aim.
            float windUp = transform().position().x > touch.x ? kWindUpFromRight : kWindUpFromLeft;
            turnTo(windUp, kWindUpSeconds, 0.f, nullptr);
            engine::Ref<Weapon1> self(this);
            float aim = Funstions::AngleBetweenVector2(transform().position().xy(), touch.xy());
            // Queued in the same call as the wind-up and held back by kThrowTurnDelay alone, so
            // changing kWindUpSeconds without it alters how the two turns follow each other.
            turnTo(aim, kThrowTurnSeconds, kThrowTurnDelay, [self, touch] {
                if (Weapon1* w = self.get()) w->GanedaerComplete(touch);
            });
            break;
        }
    }
}

// Bullet and rocket share this turn and differ only in the method run at its end. The callback
// holds a Ref instead of a bare this, because the weapon may be gone by then.
void Weapon1::aimAndThen(engine::Vec3 touch, void (Weapon1::*complete)(engine::Vec3)) {
    engine::Ref<Weapon1> self(this);
    float aim = Funstions::AngleBetweenVector2(transform().position().xy(), touch.xy());
    turnTo(aim, kAimSeconds, 0.f, [self, touch, complete] {
        if (Weapon1* w = self.get()) (w->*complete)(touch);
    });
}

// A null level counts as a refusal, so callers may use the pointer freely once this returns true.
bool Weapon1::shotAllowed(const LevelManager* level) const {
    return level && level->NumberOfMoves > 0 && !level->isWin && !level->playerDie;
}

// Normalizing in three dimensions and then dropping z can leave less than unit length. A
// difference of (3, 0, 4) has length 5 and gives (0.6, 0); a rocket with power 1.5 and speed 50
// then flies at 0.6 * 1.5 * 50 = 45 units per second instead of 75.
engine::Vec2 Weapon1::shotDirection(engine::Vec3 touch) const {
    // The touch lies in the camera's depth plane and the gun does not: the depth takes
    // part, so a touch near the gun gives a shorter (slower) first leg.
    return normalized3(touch - transform().position()).xy();
}

engine::GameObject* Weapon1::spawn(const engine::TemplateRef& what) {
    if (!what.valid()) return nullptr;
    engine::Instantiator::Placement at;
    // Without a muzzle object the projectile starts at the weapon's own position.
    engine::GameObject* muzzle = runtime().get(posShot);
    at.position = muzzle ? muzzle->transform().position() : transform().position();
    at.rotationZ = 0.f;
    return engine::Instantiator::instantiate(runtime(), *what.def, nullptr, at);
}

void Weapon1::bulletComplete(engine::Vec3 touchScreen) {
    LevelManager* level = CurrentLevel::manager();
    if (!shotAllowed(level)) {
        playSound("shot empty");
        return;
    }
    // Each template stands in for the other when that one is missing, so plain is invalid only if
    // both are.
    const engine::TemplateRef& plain = bullet.valid() ? bullet : bulletBest;
    const engine::TemplateRef& best = bulletBest.valid() ? bulletBest : bullet;
    // Tested before the move is deducted, so a missing template costs the player nothing.
    if (!plain.valid()) {
        engine::Log::line("Weapon1 " + gameObject().name() + ": no bullet template; nothing fired");
        return;
    }
    --level->NumberOfMoves;
    // Uses the count after the deduction. With NumberOfBest at 3, shots that leave 4 or 3 moves
    // use best, and the one that leaves 2 is plain.
    engine::GameObject* shot = spawn(level->NumberOfMoves - level->NumberOfBest < 0 ? plain : best);
    if (Bullet* b = shot ? shot->getComponentInChildren<Bullet>(true) : nullptr) {
        // Until this call the bullet keeps its default heading of (0, 1).
        b->setMovingDir(shotDirection(touchScreen));
        b->NumberOfLive = NumberOfLive;
    }
    EventManager::TriggerEvent("Shot", &gameObject());
    playSound("shot");
}

void Weapon1::usedOneOf(bool rocketStock) {
    StoredKey<int> key = rocketStock ? StoredKeys::rockets() : StoredKeys::grenades();
    int stock = key.get();
    key.set(stock - 1);
    // stock is the count before the deduction, so 1 means the last one has just been used. Callers
    // have already turned away a stock of 0.
    if (stock == 1) {
        setWeaponType(WeaponType::BULLET);
        EventManager::TriggerEvent("ResetGunSelect", &gameObject(), std::string("effect"));
    }
}

void Weapon1::rocketComplete(engine::Vec3 touchScreen) {
    LevelManager* level = CurrentLevel::manager();
    if (!shotAllowed(level)) {
        playSound("shot empty");
        return;
    }
    // Two releases in quick succession may both have seen the last rocket: the later one
    // fires a bullet rather than take the stock below zero.
    if (StoredKeys::rockets().get() <= 0) {
        setWeaponType(WeaponType::BULLET);
        // bulletComplete deducts the move itself, so this path returns before the deduction below;
        // otherwise one shot would cost two moves.
        bulletComplete(touchScreen);
        return;
    }
    --level->NumberOfMoves;
    // May put the gun back in hand, yet a rocket still leaves, as the template below is named
    // directly and not chosen by type.
    usedOneOf(true);
    engine::GameObject* shot = spawn(rocket);
    if (BulletRocket* r = shot ? shot->getComponentInChildren<BulletRocket>(true) : nullptr)
        r->setMovingDir(shotDirection(touchScreen));
    EventManager::TriggerEvent("Shot", &gameObject());
}

void Weapon1::GanedaerComplete(engine::Vec3 touchScreen) {
    LevelManager* level = CurrentLevel::manager();
    if (!shotAllowed(level)) {
        playSound("shot empty");
        return;
    }
    if (StoredKeys::grenades().get() <= 0) {  // as for rockets, above
        setWeaponType(WeaponType::BULLET);
        bulletComplete(touchScreen);
        return;
    }
    usedOneOf(false);
    --level->NumberOfMoves;
    EventManager::TriggerEvent("Shot", &gameObject());
    engine::GameObject* grenade = spawn(genedaer);
    if (!grenade) return;
    if (auto* body = grenade->getComponent<engine::RigidBody2D>()) {
        engine::Vec3 g = grenade->transform().position();
        // Measured from the grenade's own position and in x and y only, so unlike shotDirection
        // the depth does not weaken the throw: near and far touches get the same force.
        engine::Vec2 throwDir = engine::Vec2{touchScreen.x - g.x, touchScreen.y - g.y}.normalized();
        body->addForce(throwDir * kThrowForce);
    }
}

void Weapon1::describe(engine::TypeBuilder<Weapon1>& t) {
    // "type" is the component's own key in files: the weapon in hand starts as the gun
    // and changes through setWeaponType.
    t.field("NumberOfLive", &Weapon1::NumberOfLive)
        .field("genedaer", &Weapon1::genedaer)
        .field("rocket", &Weapon1::rocket)
        .field("bullet", &Weapon1::bullet)
        .field("bulletBest", &Weapon1::bulletBest)
        .field("line", &Weapon1::line)
        .field("posShot", &Weapon1::posShot)
        .field("imgGun", &Weapon1::imgGun)
        .field("imgGrenade", &Weapon1::imgGrenade)
        .field("imgRocket", &Weapon1::imgRocket);
    t.op("setWeaponType", &Weapon1::setWeaponType).op("changeImage", &Weapon1::changeImage);
}

}  // namespace game
