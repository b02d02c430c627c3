#include "game/core/GameComponentTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/core/ColorDefault.h"
#include "game/core/EventManager.h"
#include "game/level/Polyline.h"
#include "game/level/ReflectObjectController.h"
#include "game/localization/LanguageManager.h"

namespace game {

void GameComponentTypes::registerAll(engine::ComponentRegistry& registry) {
    registry.add<EventManager>("EventManager");
    registry.add<ColorDefault>("ColorDefault");
    registry.add<LanguageManager>("LanguageManager");
    registry.add<ReflectObjectController>("ReflectObjectController");
    registry.add<Polyline>("Polyline");
}

}  // namespace game
