#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the game's components under the names its templates and scenes use.
class GameComponentTypes {
public:
    static void registerAll(engine::ComponentRegistry& registry);
};

}  // namespace game
