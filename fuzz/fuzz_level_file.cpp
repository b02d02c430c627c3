// A level file from anywhere: read, validated, placed with the shipped pieces and run for
// a few physics steps.
#include <string_view>

#include "engine/core/GameObject.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "game/level/LevelDataJson.h"
#include "game/level/LevelPlacer.h"
#include "game/level/MatarialControl.h"
#include "game/level/TemplateCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::FuzzWorld& world = fuzzing::FuzzWorld::get();
    static game::TemplateCatalog catalog = [&] {
        game::TemplateCatalog c;
        c.rebuild(*world.runtime, world.shippedTemplates);
        return c;
    }();
    static game::MatarialControl materials;
    if (materials.Materials.empty()) materials.Materials = {"grass", "rock", "sand", "snow"};
    auto level = game::LevelDataJson::read(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!level) return 0;
    engine::GameObject& objects = world.runtime->createObject("Objects");
    engine::GameObject& background = world.runtime->createObject("BG");
    game::LevelPlacer placer(*world.runtime, catalog, &materials);
    placer.placeObjects(level->ListObjectData, objects);
    float delay = 0.f;
    placer.placeBackground(level->ListBGData, background, delay);
    world.settleAndClear(3);
    return 0;
}
