#include "game/core/GameComponentTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/core/ColorDefault.h"
#include "game/core/EventManager.h"
#include "game/level/MatarialControl.h"
#include "game/level/Polyline.h"
#include "game/level/ReflectObjectController.h"
#include "game/level/Terrain2D.h"
#include "game/localization/LanguageManager.h"

namespace game {

void GameComponentTypes::registerAll(engine::ComponentRegistry& registry) {
    registry.add<EventManager>("EventManager");
    registry.add<ColorDefault>("ColorDefault");
    registry.add<LanguageManager>("LanguageManager");
    registry.add<ReflectObjectController>("ReflectObjectController");
    registry.add<Polyline>("Polyline");
    registry.add<Terrain2D>("Terrain2D");
    registry.add<MatarialControl>("MatarialControl");
}

}  // namespace game
