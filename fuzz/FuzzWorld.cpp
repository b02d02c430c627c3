/*
 * Builds one shared world on first use and empties its runtime between inputs. The constructor
 * fills the registry, makes the library and the store current, and loads each listed template;
 * settleAndClear then has to follow each input so that the next one starts without its objects.
 */
#include "fuzz/FuzzWorld.h"

#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/EngineComponentTypes.h"
#include "engine/platform/UrlOpener.h"
#include "game/core/GameComponentTypes.h"

namespace fuzzing {

FuzzWorld& FuzzWorld::get() {
    static FuzzWorld world;
    return world;
}

FuzzWorld::FuzzWorld() {
    engine::Log::setEcho(false);
    // The component types are registered before the templates are loaded at the end.
    engine::EngineComponentTypes::registerAll(registry);
    game::GameComponentTypes::registerAll(registry);
    engine::TemplateLibrary::setCurrent(&library);
    engine::UrlOpener::setMode(engine::UrlOpener::Mode::Record);  // a fuzzed link never leaves the process
    std::string pattern = (std::filesystem::temp_directory_path() / "ricochet-fuzz-XXXXXX").string();
    // mkdtemp replaces the X characters in place, which is why it gets a writable string. If it
    // fails, folder_ stays empty and no store is made current.
    if (char* made = mkdtemp(pattern.data())) folder_ = made;
    if (!folder_.empty() && storage.open(folder_ / "temp3.es3")) engine::Storage::setCurrent(&storage);
    for (const auto& name : library.listTemplates()) shippedTemplates.push_back({name, library.load(name)});
}

void FuzzWorld::settleAndClear(int frames) {
    for (int i = 0; i < frames; ++i) runtime->frame(1.f / 60);
    // A fresh runtime each time would hide leaks between inputs; clearing keeps one.
    const std::vector<engine::ObjectHandle> roots = runtime->roots();
    // Works through a copied list of handles, because destroying changes the set of roots. Each
    // handle is looked up again in case destroying an earlier root took that object with it.
    for (engine::ObjectHandle root : roots)
        if (engine::GameObject* object = runtime->get(root)) runtime->destroyNow(*object);
    // Runs even when frames is 0, so each call gives the runtime at least one frame, after the
    // roots are gone.
    runtime->frame(1.f / 60);
    engine::Log::clear();
}

}  // namespace fuzzing
