#pragma once
#include "engine/assets/TemplateRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Collision.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "game/core/EnumState.h"

namespace engine {
class Collider2D;
}

namespace game {

// The one explosion of the game, on explosive level objects, on the thrown grenade and on
// the fired rocket. It goes off when a bullet touches it, when something knocks it hard
// enough, when another explosion reaches it (a second later), when a switch machine fires
// it, when its fuse runs out, or (grenade, rocket) when they touch a figure or a surface.
// Then it kills the figures within its radius, throws the bodies there away from its
// centre, sets off the bombs there, trips switches, cracks glass, leaves its effect and is
// gone in the same frame. It goes off at most once, and never while no level is active.
class Bomb : public engine::Component {
public:
    static constexpr float kKnockThreshold = 6.f;  // summed impulse, kg·units/s
    static constexpr float kChainDelay = 1.f;      // seconds per link of a chain reaction
    static constexpr float kEffectLifetime = 3.f;  // seconds the explosion effect stays
    static constexpr int kGlassDamage = 4;         // breaks glass of any stage

    EnumState::Snake snake = EnumState::Snake::SmallExploer;  // camera-shake preset
    engine::TemplateRef BomExpolor;                           // the explosion effect
    float radius = 2.62f;                                     // world units
    bool CanDamagePlayer = true;  // false: the player's figure is left alone
    bool CanColider = true;       // false: knocks do not set it off
    float delayForceDestroy = 0.f;  // fuse, seconds; above 0 at start it burns from then
    bool isExploed = false;

    // The explosion. movingDir is the touching bullet's direction or (0, 0); it only
    // steers the push given to glass.
    void forceDestroy(engine::Vec2 movingDir);
    // Lights the fuse: goes off `time` seconds from now unless something sets it off sooner.
    void forceDestroyDelay(float time);
    // The throw of one collider's body away from the bomb.
    void AddForce(engine::Collider2D& item);

    void onStart() override;
    void onContactBegin(const engine::Collision& collision) override;

    static void describe(engine::TypeBuilder<Bomb>& t);

private:
    engine::Routine fuse(float seconds);
    void blast(engine::Collider2D& item, engine::Vec2 movingDir);
    void playSound(const char* name) const;
};

}  // namespace game
