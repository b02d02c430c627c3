#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"

namespace game {

// An accessory a figure wears (a helmet, a cap, a vest...), a direct child of the figure
// with its own body and colliders, fastened to a part by a fixed or hinge joint. It is
// tagged "phukien_head" on the head and "phukien" elsewhere; one that protects stops
// bullets. A knock of 3 or more knocks it off; once off, its colliders go through what
// they overlap for 0.3 s so it can come free of the figure.
class PhuKien : public engine::Component {
public:
    static constexpr float kKnockOff = 3.f;         // summed impulse, kg·units/s
    static constexpr float kPassThroughSeconds = 0.3f;
    static constexpr float kSettleSeconds = 2.f;
    static constexpr int kRestingSteps = 100;       // resting contacts before a blink
    static constexpr float kLift = 100.f;           // upward part of the knock-off push

    bool canProtect = false;
    bool removing = false;
    bool isBig = false;
    int pow = 500;
    int cout = 0;

    // Knocks it off: releases its joints and pushes it (movingDir times pow sideways, 100
    // up, plus its own position) at aatPos.
    void RemoveFormHead(engine::Vec2 movingDir, engine::Vec2 aatPos);
    // Starts the knock-off routine alone, without releasing or pushing.
    void OnlyRemove();
    // The knock-off routine: colliders off for 0.3 s, then back on as solid ones.
    engine::Routine runCoroutine();

    void onContactBegin(const engine::Collision& collision) override;
    void onContactStay(const engine::Collision& collision) override;

    static void describe(engine::TypeBuilder<PhuKien>& t);

private:
    bool isLoose() const;
    bool parentIsLivingFigure() const;
    void setCollidersEnabled(bool enabled, bool solid);
};

}  // namespace game
