#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Built-in resources by path without extension under the content folder
// ("Levels/1", "Ovenbird/DialogConfirm"). Every path is outside input as far as this
// class is concerned: one that could leave the content folder is refused before any
// file is opened.
class Resources {
public:
    // Files larger than this are refused: no shipped text comes near it.
    static constexpr size_t kMaxTextBytes = 4u << 20;

    // The shipped content folder, and the folder of art and sounds generated at build time
    // (searched second; "" for none, as tests with a folder of their own want).
    static void setContentRoot(std::string root, std::string generatedRoot = {});
    static const std::string& contentRoot();
    static const std::string& generatedContentRoot();
    static void useDefaultRoots();

    // A path of segments of letters, digits, space, '_', '-', '.', '(' and ')', separated
    // by '/', none empty, "." or "..", not absolute, no backslash or NUL.
    static bool isSafePath(std::string_view path);
    // A single name: a safe path without any separator.
    static bool isSafeName(std::string_view name);

    // The text of "<root>/<path><ext>" for the first extension that exists.
    static std::optional<std::string> readText(std::string_view path,
                                               const std::vector<std::string>& extensions = {".json", ".txt"},
                                               std::string* error = nullptr);
    // Reads a file by full path with the same size cap (level folders given on the
    // command line, for instance).
    static std::optional<std::string> readFile(const std::string& fullPath, std::string* error = nullptr);
    static bool exists(std::string_view path, const std::vector<std::string>& extensions);
    // The full file path for a resource, or "" when it is unsafe or missing.
    static std::string resolve(std::string_view path, const std::vector<std::string>& extensions);
};

}  // namespace engine
