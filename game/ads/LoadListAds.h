#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/ads/AppData.h"

namespace game {

// The list of the maker's other apps. When first active it uses the cached list if it was
// fetched today (same day of the month), else fetches the feed at hostName and caches the
// result; either way the order is shuffled on every start. It never reloads in a run.
//
// The feed is outside input. Besides the malformed elements that end processing (a key
// missing, an id or priority that is no integer), an app whose package is not a package
// name, or with a text over AppDataCache::kMaxTextBytes, is left out with a log line;
// this app's own package is left out too. The body is capped by the HTTP client.
class LoadListAds : public engine::Component {
public:
    std::string hostName;  // the feed address; empty takes AdSettings::feedAddress
    std::string datafile = "/store3.dat";
    bool isListAppLoaded = false;
    std::optional<AppData> appdata;

    bool isListLoaded() const { return isListAppLoaded; }
    // The list, or null when there is none.
    AppData* Appdata() { return appdata ? &*appdata : nullptr; }
    void Appdata(AppData data) { appdata = std::move(data); }
    void ShuffleListAPP();

    // Reads a feed body into a new list of today, shuffles it, marks the list loaded and
    // caches it. False (logged), with nothing changed, for a body that is not a feed.
    bool Processjson(const std::string& jsonString);

    // The persistent data folder followed by datafile; empty when there is no data folder
    // or datafile is not "/" and a plain file name.
    std::filesystem::path cachePath() const;
    // Today's day of the month, on the local clock.
    static int today();

    void onStart() override;

    static void describe(engine::TypeBuilder<LoadListAds>& t);

private:
    engine::Routine fetch();
};

}  // namespace game
