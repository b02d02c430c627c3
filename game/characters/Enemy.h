#pragma once
#include <string_view>

#include "engine/assets/TemplateRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Collision.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "game/core/EnumState.h"

namespace game {

class Eye;
class Mouth;

// The component of every figure, on its parent object: enemies ("Evil"), hostages
// ("hostage") and the player's own figure ("Player"). The body parts below it are rag-doll
// pieces with their own bodies and joints. Die is the one way a figure dies, whatever kills
// it; it reports the death once, as "EnemyKilled" with the cause's name for an enemy and as
// "PlayerKilled" for the player or a hostage.
class Enemy : public engine::Component {
public:
    // Effects made by headshot and spawmBlood are short bursts; they go after this long so
    // a long level does not collect them.
    static constexpr float kEffectSeconds = 3.f;
    // Death cries and death sounds start this long after the hit.
    static constexpr float kDeathSoundDelay = 0.3f;
    // Between two blood splashes of one figure, at least this long.
    static constexpr float kBloodPause = 0.7f;

    EnumState::EnemyType enemytype = EnumState::EnemyType::NORMAL;
    int heath = 10;  // summed knock impulse (kg·units/s) at or above which a knock kills
    bool canSkill = false;
    engine::TemplateRef blood;
    engine::TemplateRef headshotPrelad;
    engine::ObjectHandle Head{};
    engine::Ref<Eye> eye;
    engine::Ref<Mouth> mouth;
    engine::ObjectHandle body{};      // the trunk part: takes bullet pushes, holds blood
    engine::ObjectHandle Parachut{};  // figures that float down in the sky mode
    bool isDie = false;
    int numberBlood = 0;
    int numberBloodMax = 2;
    bool canSpawmBlood = true;

    bool IsDie() const { return isDie; }

    // Kills the figure: movingDir is the killing bullet's direction or (0, 0).
    void Die(engine::Vec2 movingDir, EnumState::DieType type);
    // The headshot effect at pos, unrotated, in the scene root.
    void headshot(engine::Vec3 pos, engine::Vec2 movingDir);
    // A blood splash under the trunk at pos: at most numberBloodMax, none within 0.7 s of
    // the last one.
    void spawmBlood(engine::Vec3 pos);
    // A contact began on the body part `trans` (from its ImpactForceTriger): a knock of at
    // least heath kills the figure.
    void ImpactForce(engine::Transform& trans, const engine::Collision& collision);

    void onStart() override;

    static void describe(engine::TypeBuilder<Enemy>& t);

    // The sound a figure of this type makes when it dies as an enemy, and its cry when it
    // is the player or a hostage.
    static std::string_view deathSound(EnumState::EnemyType type);
    static std::string_view cry(EnumState::EnemyType type);

private:
    void playSound(std::string_view name, float delay) const;
    void looseSkeletonLimbs();
    void dropParachute();
    void knockAccessoriesOff(engine::Vec2 movingDir, EnumState::DieType type);
    void setGravityScaleOfParts(float scale);
    engine::Routine bloodPause();
};

}  // namespace game
