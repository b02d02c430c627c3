/*
 * Builds one log line on start from the object's name and its handle's index.
 */
#include "game/ui/ShowId.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void ShowId::onStart() {
    engine::Log::line("GetInstanceID : name " + gameObject().name() + " - " +
                      std::to_string(gameObject().handle().index));
}

}  // namespace game
