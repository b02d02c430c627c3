/*
 * Fills the given ComponentRegistry with the engine's components: three groups through their own
 * registration functions, then four single types.
 */
#include "engine/platform/EngineComponentTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/PhysicsComponentTypes.h"
#include "engine/platform/PathTerrain.h"
#include "engine/platform/SpriteShatter.h"
#include "engine/platform/StarAwardEffect.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/UiComponentTypes.h"

namespace engine {

void EngineComponentTypes::registerAll(ComponentRegistry& registry) {
    PhysicsComponentTypes::registerAll(registry);
    registerRenderTypes(registry);
    UiComponentTypes::registerAll(registry);
    registry.add<TweenAnimation>(TweenAnimation::kTypeName);
    // The registry gets these names as literals, so renaming a class leaves its registered name
    // unchanged, and changing the text changes the registered name.
    registry.add<PathTerrain>("PathTerrain");
    registry.add<SpriteShatter>("SpriteShatter");
    registry.add<StarAwardEffect>("StarAwardEffect");
}

}  // namespace engine
