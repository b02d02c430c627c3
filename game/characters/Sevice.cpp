/*
 * Measures contact force and builds the store and developer links that are handed to the URL
 * opener. GetAppLink and GetDevLink call AdSettings::ensureLoaded first, because the hosts, ids
 * and addresses they read come from configuration. An app id has to pass isPackageName before it
 * goes into a link; a rejected one turns the whole link into an empty string, which open ignores.
 */
#include "game/characters/Sevice.h"

#include <cctype>
#include <cmath>

#include "engine/core/Collision.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "game/ads/AdSettings.h"
#include "game/ui/CommonLib_DevName.h"

namespace game {

float Sevice::ImpactForce(const engine::Collision& collision) {
    // The physics layer already sums the pair's contact points (all fixtures included).
    float sum = collision.normalImpulse;
    // Infinity would pass the sum > 0 test alone, hence isfinite. Negative sums also become 0, so
    // callers compare their thresholds with a finite number.
    return std::isfinite(sum) && sum > 0.f ? sum : 0.f;
}

namespace {

// Configuration may hold any text (a developer name with spaces): encode everything but
// the characters a query or path segment carries as they are.
std::string percentEncoded(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned because isalnum is undefined for negative values and c >> 4
    // must stay an index from 0 to 15. A space (0x20) becomes "%20"; a multi-byte character is
    // encoded byte by byte.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

void open(const std::string& link) {
    if (!link.empty()) engine::UrlOpener::open(link);
}

}  // namespace

// Walks the text once; segmentStart is true while the next character has to open a segment. "a.b1"
// passes, "a..b" fails at the second dot, "1a" at the digit and "a." at the final return. A single
// segment without a dot passes too.
bool Sevice::isPackageName(std::string_view text) {
    if (text.empty() || text.size() > kMaxPackageLength) return false;
    bool segmentStart = true;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '.') {
            if (segmentStart) return false;  // empty segment: "..", leading or doubled dot
            segmentStart = true;
            continue;
        }
        // Rejected before isalpha is asked, since its answer for such bytes depends on the C
        // locale.
        if (u >= 0x80) return false;
        if (segmentStart && !std::isalpha(u)) return false;
        if (!std::isalnum(u) && c != '_') return false;
        segmentStart = false;
    }
    return !segmentStart;  // no trailing dot
}

std::string Sevice::GetAppLink(engine::RunningPlatform platform, const std::optional<std::string>& packageName,
                               bool native) {
    AdSettings::ensureLoaded();
    const std::string& id =
        packageName && !packageName->empty() ? *packageName : engine::AppInfo::identifier();
    // Checked ahead of the switch, so a bad id gives "" on every platform, even where the link
    // does not contain it.
    if (!isPackageName(id)) {
        engine::Log::line("Sevice: \"" + id.substr(0, 60) + "\" is not a package name: no store link");
        return {};
    }
    switch (platform) {
        case engine::RunningPlatform::Android:
            // The native form uses the store app's own URL scheme; the other is a web address.
            if (native) return "market://details?id=" + id;
            return "https://" + AndroidStoreWebHost + "/store/apps/details?id=" + id;
        case engine::RunningPlatform::IPhone:
            if (native) return "itms-apps://" + IosStoreHost + "/app/id" + percentEncoded(ios_AppID);
            return IosWebAddress;
        default:
            return WebSite;
    }
}

std::string Sevice::GetAppLink(const std::optional<std::string>& packageName, bool native) {
    return GetAppLink(engine::AppInfo::platform(), packageName, native);
}

void Sevice::OpenAppLink(const std::optional<std::string>& packageName) { open(GetAppLink(packageName, true)); }

void Sevice::RateIt() { open(GetAppLink(std::nullopt, true)); }

void Sevice::MoreGameClick() { open(GetDevLink(engine::AppInfo::platform())); }

std::string Sevice::GetDevLink(engine::RunningPlatform platform) {
    AdSettings::ensureLoaded();
    switch (platform) {
        case engine::RunningPlatform::Android:
            return "https://" + AndroidStoreWebHost + "/store/apps/developer?id=" +
                   percentEncoded(CommonLib_DevName::DevName);
        case engine::RunningPlatform::IPhone:
            return "itms-apps://" + IosStoreHost + "/app/id" + percentEncoded(CommonLib_DevName::DevName);
        default:
            return DevPageOther;
    }
}

std::string Sevice::getVetsionName() { return engine::AppInfo::version(); }

}  // namespace game
