/*
 * Maps resource paths to files under two roots kept in function statics. readText checks the path,
 * resolve picks the first existing file, and readFile loads it under the size cap. resolve repeats
 * the path check because it is public and exists relies on it.
 */
#include "engine/assets/Resources.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {
std::string& root() {
    static std::string r = RICOCHET_CONTENT_DIR;
    return r;
}
std::string& generatedRoot() {
    static std::string r = RICOCHET_GENERATED_CONTENT_DIR;
    return r;
}

bool safeSegmentChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ' ' || c == '(' || c == ')';
}
}  // namespace

// With one argument the generated root becomes empty, which turns the second search off.
// References returned earlier by contentRoot see the new value, as the strings are assigned in
// place.
void Resources::setContentRoot(std::string r, std::string generated) {
    root() = std::move(r);
    generatedRoot() = std::move(generated);
}
const std::string& Resources::contentRoot() { return root(); }
const std::string& Resources::generatedContentRoot() { return generatedRoot(); }
void Resources::useDefaultRoots() { setContentRoot(RICOCHET_CONTENT_DIR, RICOCHET_GENERATED_CONTENT_DIR); }

bool Resources::isSafePath(std::string_view path) {
    if (path.empty() || path.size() > 512 || path.front() == '/') return false;
    size_t start = 0;
    // The test includes path.size() itself so that a trailing slash is seen: for "a/" the last
    // round starts at 2, finds an empty segment and refuses the path.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view seg = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        // Stricter than the test above: two dots in a row are refused inside a name too, as in
        // "a..b".
        if (seg.find("..") != std::string_view::npos) return false;
        for (char c : seg)
            if (!safeSegmentChar(c)) return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

bool Resources::isSafeName(std::string_view name) {
    return name.find('/') == std::string_view::npos && isSafePath(name);
}

std::string Resources::resolve(std::string_view path, const std::vector<std::string>& extensions) {
    if (!isSafePath(path)) return {};
    // The root is the outer loop, so any extension in the content folder wins over the generated
    // one: with .json and .txt, a .txt there is taken before a generated .json.
    for (const std::string* base : {&root(), &generatedRoot()}) {
        // An empty base would give "/" + path, a path from the root of the file system.
        if (base->empty()) continue;
        for (const auto& ext : extensions) {
            std::string full = *base + "/" + std::string(path) + ext;
            std::error_code ec;
            if (std::filesystem::is_regular_file(full, ec)) return full;
        }
    }
    return {};
}

bool Resources::exists(std::string_view path, const std::vector<std::string>& extensions) {
    return !resolve(path, extensions).empty();
}

// Takes fullPath as given, without isSafePath, since that check allows no absolute path.
std::optional<std::string> Resources::readFile(const std::string& fullPath, std::string* error) {
    std::error_code ec;
    auto size = std::filesystem::file_size(fullPath, ec);
    if (ec) {
        if (error) *error = "cannot read " + fullPath;
        return std::nullopt;
    }
    if (size > kMaxTextBytes) {
        if (error) *error = fullPath + " is larger than " + std::to_string(kMaxTextBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + fullPath;
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::string> Resources::readText(std::string_view path, const std::vector<std::string>& extensions,
                                               std::string* error) {
    if (!isSafePath(path)) {
        if (error) *error = "refused resource path \"" + std::string(path) + "\"";
        return std::nullopt;
    }
    std::string full = resolve(path, extensions);
    if (full.empty()) {
        if (error) *error = "no resource " + std::string(path);
        return std::nullopt;
    }
    return readFile(full, error);
}

}  // namespace engine
