// The downloaded app feed: whatever the body, reading it either yields a list whose every
// package is a package name, or changes nothing.
#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "game/ads/LoadListAds.h"
#include "game/characters/Sevice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::FuzzWorld& world = fuzzing::FuzzWorld::get();
    engine::GameObject& holder = world.runtime->createObject("Feed");
    auto& feed = holder.addComponent<game::LoadListAds>();
    feed.datafile.clear();  // no cache file: this target reads bodies only
    const bool read = feed.Processjson(std::string(reinterpret_cast<const char*>(data), size));
    if (read != (feed.Appdata() != nullptr)) std::abort();
    if (game::AppData* list = feed.Appdata())
        for (const game::App& app : list->listApp)
            if (!game::Sevice::isPackageName(app.package)) std::abort();
    world.settleAndClear(0);
    return 0;
}
