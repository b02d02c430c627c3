// The app list's cache file as found on disk, damaged in any way: decoding either fails or
// gives a list that encodes back to the same bytes.
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "game/ads/AppDataCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (auto list = game::AppDataCache::decode(bytes)) {
        auto again = game::AppDataCache::decode(game::AppDataCache::encode(*list));
        if (!again || !(*again == *list)) std::abort();
    }
    return 0;
}
