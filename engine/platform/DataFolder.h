#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Where the save store and the preferences live: the folder given on the command line,
// else the app's folder under the XDG data home ($XDG_DATA_HOME, else ~/.local/share).
class DataFolder {
public:
    // The default folder for an app name; "" when neither variable says where home is.
    static std::filesystem::path defaultFor(const std::string& appName);

    // Creates the folder when absent and proves it writable by writing and removing a
    // probe file. Returns "" on success, else one line saying what is wrong.
    static std::string prepare(const std::filesystem::path& folder);
};

}  // namespace engine
