#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"

namespace game {

// Removes its object a set time after it first runs: short effects (touch sparks) that
// clean up after themselves. Game time, like the particles it usually outlives.
class DestroyAfter : public engine::Component {
public:
    float seconds = 1.f;

    void onStart() override;
    static void describe(engine::TypeBuilder<DestroyAfter>& t) { t.field("seconds", &DestroyAfter::seconds); }
};

}  // namespace game
