#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/AppInfo.h"

namespace engine {
struct Collision;
}

namespace game {

// Small shared services. ImpactForce measures how hard a contact hit: the knock thresholds
// of figures (their heath), accessories (3), bombs (6) and glass (20) compare with it.
class Sevice {
public:
    // The sum of the normal impulses (kg·units/s) of every contact point of the collision,
    // over the step in which it was reported; 0 with no contacts (triggers) and for a
    // value that is not finite.
    static float ImpactForce(const engine::Collision& collision);

    // --- Rating ---------------------------------------------------------------------
    // A rating dialog is open: from its first frame until one of its closing paths. The
    // quit question is not offered meanwhile.
    static inline bool isDialogRateShow = false;
    // --- Store links -------------------------------------------------------------------
    // The app's page on the phone stores, other apps' pages by package name, and the
    // maker's developer page. Hosts, addresses and ids are configuration (AdSettings reads
    // them from content/config/Adverts.json); these are the defaults.
    static inline std::string ios_AppID;  // this app's number on the iOS store
    static inline std::string AndroidStoreWebHost = "play.google.com";
    static inline std::string IosStoreHost = "itunes.apple.com";
    static inline std::string IosWebAddress = "https://ricochetstudio.example/ricochet";
    static inline std::string WebSite = "https://ricochetstudio.example";
    static inline std::string DevPageOther = "https://ricochetstudio.example/games";

    // A link to an app's store page: the app named by packageName, or this app when it is
    // absent or empty. A package name that is not one (see isPackageName) gives "" with a
    // log line, so text from a downloaded feed never reaches the URL opener.
    static std::string GetAppLink(engine::RunningPlatform platform, const std::optional<std::string>& packageName,
                                  bool native);
    static std::string GetAppLink(const std::optional<std::string>& packageName, bool native);
    // Opens GetAppLink(packageName, true) when it is not empty.
    static void OpenAppLink(const std::optional<std::string>& packageName);
    // This app's own store page, for rating it.
    static void RateIt();
    // The developer page of the platform the app runs on.
    static void MoreGameClick();
    static std::string GetDevLink(engine::RunningPlatform platform);
    static std::string getVetsionName();

    // Letters, digits and underscores in dot-separated segments, each starting with a
    // letter, at most 150 characters ("com.maker.game").
    static bool isPackageName(std::string_view text);
    static constexpr size_t kMaxPackageLength = 150;
};

}  // namespace game
