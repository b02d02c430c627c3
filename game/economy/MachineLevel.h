#pragma once
#include "engine/assets/RecordBuilder.h"
#include "engine/assets/TemplateRef.h"

namespace game {

// One upgrade level of a factory machine: the worker picture its slots show at this level
// and the price of reaching it (never asked for level 0).
struct MachineLevel {
    engine::TemplateRef worker;
    int UnlockCoin = 1000;

    static void describe(engine::RecordBuilder<MachineLevel>& r);
};

}  // namespace game
