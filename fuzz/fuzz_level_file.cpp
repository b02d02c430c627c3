// A level file from anywhere: read, validated, placed with the shipped pieces and run for
// a few physics steps. Every text the quick scan takes must give the records the document
// reader gives, without a log line.
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"

#include "engine/core/GameObject.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "game/level/LevelDataJson.h"
#include "game/level/LevelPlacer.h"
#include "game/level/LevelRecordScanner.h"
#include "game/level/MatarialControl.h"
#include "game/level/TemplateCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::FuzzWorld& world = fuzzing::FuzzWorld::get();
    // Built by the first input and reused by later ones, so the catalogue of shipped templates is
    // not rebuilt for each text.
    static game::TemplateCatalog catalog = [&] {
        game::TemplateCatalog c;
        c.rebuild(*world.runtime, world.shippedTemplates);
        return c;
    }();
    static game::MatarialControl materials;
    if (materials.Materials.empty()) materials.Materials = {"grass", "rock", "sand", "snow"};
    static int logged = 0;
    // The static makes the registration happen once; a sink added per input would count each log
    // line several times over.
    static const int sink = engine::Log::addSink([](const std::string&) { ++logged; });
    (void)sink;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto level = game::LevelDataJson::read(text, "fuzz");
    // Taken after read(), whose own log lines are allowed, so the comparison below counts just
    // those of the document reader and the scan.
    const int before = logged;
    auto full = game::LevelDataJson::readThroughDocument(text, "fuzz");
    // The scan may decline a text that the document reader accepts, but accepting one that the
    // reader refuses aborts. The records are compared through their written form.
    if (auto quick = game::LevelRecordScanner::scan(text)) {
        if (!full || logged != before || game::LevelDataJson::write(*quick) != game::LevelDataJson::write(*full))
            std::abort();
    }
    // read() is held to the document reader for texts the scan declined too: both give a level or
    // neither does, and the levels write alike.
    if (level.has_value() != full.has_value() ||
        (level && game::LevelDataJson::write(*level) != game::LevelDataJson::write(*full)))
        std::abort();
    if (!level) return 0;
    engine::GameObject& objects = world.runtime->createObject("Objects");
    engine::GameObject& background = world.runtime->createObject("BG");
    game::LevelPlacer placer(*world.runtime, catalog, &materials);
    placer.placeObjects(level->ListObjectData, objects);
    float delay = 0.f;
    placer.placeBackground(level->ListBGData, background, delay);
    // The world is shared between inputs, so what this level placed has to go before the next one
    // starts.
    world.settleAndClear(3);
    return 0;
}
