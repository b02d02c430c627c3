// A template or scene file from anywhere: parsed, validated and, when it passes, built and
// run for a couple of frames. The first byte chooses template or scene.
#include <string>
#include <vector>

#include "engine/assets/Instantiator.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::FuzzWorld& world = fuzzing::FuzzWorld::get();
    const bool isScene = size > 0 && (data[0] & 1u);
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    auto def = world.library.parse("fuzz", "fuzz.json", text, errors, isScene);
    if (!def) return 0;
    if (isScene) {
        engine::Instantiator::buildScene(*world.runtime, *def);
    } else {
        engine::Instantiator::instantiate(*world.runtime, *def);
    }
    world.settleAndClear(2);
    return 0;
}
