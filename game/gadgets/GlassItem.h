#pragma once
#include "engine/assets/AssetName.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Collision.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "game/weapons/Breakable.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// A pane or block of glass (or anything brittle built the same way). Four stages, each
// with its picture (lv4 intact ... lv1 most cracked): a bullet cracks it one stage and
// bounces off, a blast (4) or a knock of 20 breaks it at once. A break cuts it into a few
// pieces with the SpriteShatter on the same object, after letting go of what held it
// (joints, a drawn rope, a scripted motion) and of what it held (its children).
// Without an enabled SpriteShatter it is only ever pushed, never broken.
class GlassItem : public engine::Component, public Breakable {
public:
    static constexpr float kKnockThreshold = 20.f;  // summed impulse, kg·units/s
    static constexpr float kCrackPush = 100.f;      // times the bullet's direction
    static constexpr float kUnbreakablePush = 1000.f;
    static constexpr int kParentBreakDamage = 2;    // what a breaking glass deals glass under it
    static constexpr int kLowestBreakingStage = -5; // below it a hit changes nothing more

    engine::SpriteRef lv1, lv2, lv3, lv4;
    engine::Ref<engine::SpriteRenderer> SRenderer;  // its own picture, found at start
    int level = 4;                                  // stage; 0 or less: broken
    int ExplodeForce = 100;                         // throw of the pieces, times bulletMove
    int MaxCrashPicece = 3;
    bool ReleaseChildOnCrash = true;

    // Lowers the stage by dame: a crack shows the stage's picture and pushes the glass at
    // aatPos; a stage from 0 down to -5 breaks it.
    void takeDamage(int dame, engine::Vec2 bulletMove, engine::Vec2 aatPos) override;
    // The same, timeDelay seconds from now, with tforce's x and y as the direction.
    void takeDamage(int dame, float timeDelay, engine::Vec3 tforce, engine::Vec2 aatPos);
    // The break.
    void onCrash(engine::Vec2 bulletMove, engine::Vec2 aatPos);

    void onStart() override;
    void onContactBegin(const engine::Collision& collision) override;

    static void describe(engine::TypeBuilder<GlassItem>& t);

private:
    engine::Routine RuntakeDamage(int dame, float timeDelay, engine::Vec3 tforce, engine::Vec2 aatPos);
    void show(const engine::SpriteRef& picture);
    void push(engine::Vec2 direction, float strength, engine::Vec2 at);
    void letGoOfChildren();
};

}  // namespace game
