#include "engine/platform/EngineComponentTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/PhysicsComponentTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/UiComponentTypes.h"

namespace engine {

void EngineComponentTypes::registerAll(ComponentRegistry& registry) {
    PhysicsComponentTypes::registerAll(registry);
    registerRenderTypes(registry);
    UiComponentTypes::registerAll(registry);
    registry.add<TweenAnimation>(TweenAnimation::kTypeName);
}

}  // namespace engine
