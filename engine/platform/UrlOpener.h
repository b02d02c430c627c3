#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens links in the desktop's handler. Only web links and the two phone-store schemes
// are taken: "http", "https", "market" and "itms-apps", each followed by "//" and a
// non-empty host. Schemes compare without case ("HTTPS://" is https) and are written
// lower-case before use. Everything else is refused with a log line: other schemes
// ("javascript:", "file:", "intent:"...), surrounding or embedded white space, control
// and non-ASCII bytes, and the characters a URL never carries unencoded (< > " \ ^ ` { | }).
//
// Record mode (the default, for headless runs and tests) only records the accepted link;
// launch mode records it and starts `xdg-open <url>` directly with posix_spawnp: no shell
// ever sees the text, and the child is reaped in the background. The windowed game
// switches to launch mode.
class UrlOpener {
public:
    enum class Mode { Record, Launch };

    static constexpr size_t kMaxLength = 2048;
    static constexpr size_t kMaxRecorded = 1000;  // opened() keeps the newest
    static constexpr const char* kLauncher = "xdg-open";

    static void setMode(Mode mode);
    static Mode mode();

    // Checks, records and (in launch mode) opens. False when refused or when the
    // launcher could not be started; both log one line.
    static bool open(std::string_view url);

    // The link as it would be opened (scheme lower-cased), or nullopt with *reason set.
    static std::optional<std::string> accepted(std::string_view url, std::string* reason = nullptr);

    // The accepted links, oldest first (what the headless report lists as opened).
    static std::vector<std::string> opened();
    static void clearOpened();
};

}  // namespace engine
