/*
 * Carries a parsed scene definition from prepare to build inside a LoadedScene, whose shared
 * pointer keeps it alive between the two calls.
 */
#include "engine/assets/SceneLoader.h"

#include "engine/assets/Instantiator.h"
#include "engine/assets/TemplateLibrary.h"

namespace engine {
namespace {
struct LoadedScene : PreparedScene {
    std::shared_ptr<const TemplateDef> def;
};
}  // namespace

std::shared_ptr<PreparedScene> SceneLoader::prepare(const std::string& name, std::string& error) {
    auto def = library_.loadScene(name, &error);
    if (!def) return nullptr;
    auto scene = std::make_shared<LoadedScene>();
    scene->def = std::move(def);
    return scene;
}

void SceneLoader::build(Runtime& runtime, const PreparedScene& scene) {
    // The cast is unchecked: scene must be one that prepare returned.
    const auto& loaded = static_cast<const LoadedScene&>(scene);
    Instantiator::buildScene(runtime, *loaded.def);
}

}  // namespace engine
