#pragma once
#include <string>

namespace engine {

// The platforms the game tells apart: the store links differ between the two phone
// stores, and everything else is a desktop.
enum class RunningPlatform { Android, IPhone, Linux, Windows, MacOS, Other };

// Who the app is: fixed at build time, except that tests and tools may pretend to run on
// another platform.
class AppInfo {
public:
    // The app's identifier on the stores and on this machine.
    static const std::string& identifier();
    // The name shown to players.
    static const std::string& productName();
    // The version text of this build ("0.1.0"), from the build's project version.
    static const std::string& version();

    // The platform the process runs on, unless overridden.
    static RunningPlatform platform();
    static void overridePlatform(RunningPlatform platform);
    static void clearPlatformOverride();

    // "Android", "iPhone", "Linux", "Windows", "macOS", "Other".
    static const char* platformName(RunningPlatform platform);
};

}  // namespace engine
