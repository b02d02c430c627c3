#pragma once
#include <string>
#include <string_view>

namespace game {

// The configuration of adverts, the app feed and the store links: one JSON object in
// content/config/Adverts.json, read once per process. Each key sets the value its owner
// keeps (AdManager's unit ids and application id, Sevice's hosts and addresses,
// CommonLib_DevName::DevName, the feed address below); a missing file or key keeps the
// built-in default, and a key that is unknown, of the wrong type or unsafe (a host that
// is not a host name, an address that is not http or https) is logged and skipped.
class AdSettings {
public:
    static constexpr const char* kResource = "config/Adverts";

    // The maker's feed of other apps ("base/game1.txt" on the maker's web server).
    static inline std::string feedAddress = "https://ricochetstudio.example/base/game1.txt";

    // Reads the shipped file the first time it is called; later calls do nothing.
    static void ensureLoaded();
    // Applies one settings text; false when it is not a JSON object (nothing changes).
    static bool apply(std::string_view text, std::string_view source);
    // The next ensureLoaded() reads the file again (tests).
    static void forget();

    static bool isHostName(std::string_view text);
    static bool isWebAddress(std::string_view text);
};

}  // namespace game
