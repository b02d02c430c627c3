/*
 * Picks and checks the folder for the program's files. defaultFor only computes a path from the
 * environment and touches no disk; prepare takes a chosen path, including the empty one defaultFor
 * may return, and creates and tests it.
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace engine {

std::filesystem::path DataFolder::defaultFor(const std::string& appName) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // With XDG_DATA_HOME=/data and the name "app" this gives /data/app; unset, empty or relative
    // values fall through to HOME.
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / appName;  // relative values are ignored, as XDG says
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / appName;
    return {};
}

std::string DataFolder::prepare(const std::filesystem::path& folder) {
    if (folder.empty()) return "no data folder: set --data-dir, XDG_DATA_HOME or HOME";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "cannot create the data folder " + folder.string() + ": " + ec.message();
    if (!std::filesystem::is_directory(folder, ec))
        return "the data folder " + folder.string() + " is not a folder";
    // Permissions alone do not tell (root ignores them, read-only mounts do not show):
    // only a real write does.
    std::filesystem::path probe = folder / (".write-probe-" + std::to_string(::getpid()));
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        out << "ok";
        // Output is buffered, so a full disk may show only once it is flushed.
        out.flush();
        if (!out) {
            std::filesystem::remove(probe, ec);
            return "cannot write to the data folder " + folder.string();
        }
    }
    std::filesystem::remove(probe, ec);
    return {};
}

}  // namespace engine
