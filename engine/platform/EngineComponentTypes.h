#pragma once

namespace engine {

class ComponentRegistry;

// Registers every engine component under the name template files use (physics, tween
// animations, renderers, UI), so one call at start-up makes the engine's part of the
// vocabulary known to the loader.
class EngineComponentTypes {
public:
    static void registerAll(ComponentRegistry& registry);
};

}  // namespace engine
