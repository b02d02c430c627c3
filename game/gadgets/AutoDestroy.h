#pragma once
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"

namespace game {

// Removes its own object `time` seconds (scaled) after it first becomes active.
class AutoDestroy : public engine::Component {
public:
    float time = 0.f;

    void onStart() override;

    static void describe(engine::TypeBuilder<AutoDestroy>& t) { t.field("time", &AutoDestroy::time); }
};

}  // namespace game
