/*
 * Supplies fixed app identity strings and the current platform, which is chosen by the
 * preprocessor unless an override is set. The override is shared by the whole process and lasts
 * until cleared.
 */
#include "engine/platform/AppInfo.h"

#include <optional>

namespace engine {
namespace {
std::optional<RunningPlatform>& platformOverride() {
    static std::optional<RunningPlatform> value;
    return value;
}

// Order matters: Android toolchains also define __linux__, and iPhone builds also define
// __APPLE__, so the narrower tests come first.
constexpr RunningPlatform builtFor() {
#if defined(__ANDROID__)
    return RunningPlatform::Android;
#elif defined(__APPLE__) && defined(__ENVIRONMENT_IPHONE_OS_VERSION_MIN_REQUIRED__)
    return RunningPlatform::IPhone;
#elif defined(__APPLE__)
    return RunningPlatform::MacOS;
#elif defined(__linux__)
    return RunningPlatform::Linux;
#elif defined(_WIN32)
    return RunningPlatform::Windows;
#else
    return RunningPlatform::Other;
#endif
}
}  // namespace

const std::string& AppInfo::identifier() {
    static const std::string id = "com.ricochet.game";
    return id;
}

const std::string& AppInfo::productName() {
    static const std::string name = "Ricochet";
    return name;
}

const std::string& AppInfo::version() {
    static const std::string text = RICOCHET_VERSION;
    return text;
}

// The override is read on every call, so setting or clearing it takes effect at once.
RunningPlatform AppInfo::platform() { return platformOverride().value_or(builtFor()); }
void AppInfo::overridePlatform(RunningPlatform platform) { platformOverride() = platform; }
void AppInfo::clearPlatformOverride() { platformOverride().reset(); }

const char* AppInfo::platformName(RunningPlatform platform) {
    switch (platform) {
        case RunningPlatform::Android: return "Android";
        case RunningPlatform::IPhone: return "iPhone";
        case RunningPlatform::Linux: return "Linux";
        case RunningPlatform::Windows: return "Windows";
        case RunningPlatform::MacOS: return "macOS";
        case RunningPlatform::Other: return "Other";
    }
    // Reached when the value matches no enumerator, for example one cast from an integer.
    return "Other";
}

}  // namespace engine
