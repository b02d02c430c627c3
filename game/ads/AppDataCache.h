#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "game/ads/AppData.h"

namespace game {

// The app list's cache file: a small binary record (a tag, a version, the day, every app
// with its five fields, lengths before texts) ending in a checksum of all that precedes
// it. Reading checks every length against what is left and the checksum at the end, so a
// truncated, corrupted or foreign file reads as nothing (one log line), never as a
// half-filled list. Writing goes to a temporary file beside the cache, which is synced
// and then renamed over it: a crash leaves the old cache or the new one, never a mix.
class AppDataCache {
public:
    static constexpr size_t kMaxApps = 1000;
    static constexpr size_t kMaxTextBytes = 4096;
    static constexpr size_t kMaxFileBytes = 8u << 20;

    static std::string encode(const AppData& data);
    // nullopt (with *why set) for anything but a whole, sound record.
    static std::optional<AppData> decode(const std::string& bytes, std::string* why = nullptr);

    // nullopt when the file is absent (silently) or unreadable or unsound (logged).
    static std::optional<AppData> read(const std::filesystem::path& path);
    // False (logged) when the file could not be written; the old cache then stays.
    static bool write(const std::filesystem::path& path, const AppData& data);
};

}  // namespace game
