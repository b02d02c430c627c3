/*
 * Arms the rocket's circle after a delay and sets off the Bomb beside it on contact with a listed
 * tag. BulletRocket's sweep asks explodesOn too, so a change to the tags alters both.
 */
#include "game/weapons/Rocket.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/weapons/Bomb.h"

namespace game {

bool Rocket::explodesOn(const engine::GameObject& other) {
    static constexpr std::string_view kTags[] = {"headshot", "enemy", "Wall", "Switch", "bomb", "Wooden", "terrain"};
    for (std::string_view tag : kTags)
        if (other.compareTag(tag)) return true;
    return false;
}

void Rocket::onStart() { startRoutine(arm()); }

engine::Routine Rocket::arm() {
    co_await engine::WaitSeconds{kArmingSeconds};
    // This also starts BulletRocket's sweep, which finds nothing while the circle is disabled.
    if (auto* circle = gameObject().getComponentInChildren<engine::CircleCollider2D>(true)) circle->setEnabled(true);
}

void Rocket::onTriggerBegin(const engine::Collision& collision) {
    if (!collision.other || !explodesOn(*collision.other)) return;
    if (Bomb* bomb = gameObject().getComponent<Bomb>()) bomb->forceDestroy({0.f, 0.f});
}

}  // namespace game
