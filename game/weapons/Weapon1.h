#pragma once
#include <functional>
#include <string_view>

#include "engine/assets/TemplateRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "game/core/EnumState.h"

namespace engine {
class GameObject;
}

namespace game {

class LevelManager;

// The gun the player's figure holds. While the finger moves it turns toward the finger,
// while the finger is down it shows the aim line, and when the finger is lifted it turns to
// the touch point (0.1 s) and fires the weapon in hand: a ricocheting bullet, a rocket, or
// a grenade thrown after a wind-up (0.4 s in all). Every shot costs one of the level's
// shots; a grenade or rocket also one of its stored stock. No input is taken while no level
// is active or while the weapon dialog is up.
class Weapon1 : public engine::Component {
public:
    static constexpr float kAimSeconds = 0.1f;
    static constexpr float kWindUpSeconds = 0.1f;
    static constexpr float kThrowTurnSeconds = 0.2f;
    static constexpr float kThrowTurnDelay = 0.2f;
    static constexpr float kWindUpFromRight = 0.f;    // degrees, a throw to the left of the gun
    static constexpr float kWindUpFromLeft = -120.f;  // a throw to its right
    static constexpr float kThrowForce = 3000.f;      // newtons, one step's force on the grenade
    static constexpr float kButtonHalfSize = 1.f;     // world units around the weapon button

    using WeaponType = EnumState::WeaponType;

    WeaponType type = WeaponType::BULLET;
    int NumberOfLive = 6;  // reflections of every bullet fired
    engine::TemplateRef genedaer;
    engine::TemplateRef rocket;
    engine::TemplateRef bullet;
    engine::TemplateRef bulletBest;  // while at least NumberOfBest shots remain
    engine::ObjectHandle line{};
    engine::ObjectHandle posShot{};
    engine::ObjectHandle imgGun{};
    engine::ObjectHandle imgGrenade{};
    engine::ObjectHandle imgRocket{};
    engine::ObjectHandle GunSelect{};  // found by name, not set in files

    void setWeaponType(WeaponType t);
    void changeImage();
    // Starts a shot at the pointer's position; the completion steps below take it.
    void Shot();
    void bulletComplete(engine::Vec3 touchScreen);
    void rocketComplete(engine::Vec3 touchScreen);
    void GanedaerComplete(engine::Vec3 touchScreen);

    void onStart() override;
    void update() override;

    static void describe(engine::TypeBuilder<Weapon1>& t);

private:
    // The pointer's screen position as a point in the main camera's depth plane.
    bool touchPoint(engine::Vec3& out) const;
    bool onWeaponButton(engine::Vec3 touch);
    // The shot's direction: the 3D difference normalised, its x and y kept.
    engine::Vec2 shotDirection(engine::Vec3 touch) const;
    void turnTo(float degrees, float duration, float delay, std::function<void()> onDone);
    void aimAndThen(engine::Vec3 touch, void (Weapon1::*complete)(engine::Vec3));
    bool shotAllowed(const LevelManager* level) const;
    engine::GameObject* spawn(const engine::TemplateRef& what);
    void usedOneOf(bool rocketStock);
    void show(engine::ObjectHandle object, bool shown) const;
    void playSound(std::string_view name) const;
};

}  // namespace game
