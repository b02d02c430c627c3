/*
 * Registers a level's worker picture and upgrade price by name with the record builder.
 */
#include "game/economy/MachineLevel.h"

#include "engine/assets/FieldCodec.h"

namespace game {

void MachineLevel::describe(engine::RecordBuilder<MachineLevel>& r) {
    r.field("worker", &MachineLevel::worker).field("UnlockCoin", &MachineLevel::UnlockCoin);
}

}  // namespace game
