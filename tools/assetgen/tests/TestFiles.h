/*
 * Gives each test its own folder on disk to fill with input files, plus a helper to read files
 * back byte for byte.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchDir {
public:
    ScratchDir() {
        static int counter = 0;
        // The process id separates programs running at once, the counter objects within one:
        // process 812's second folder ends in 812-1.
        path_ = std::filesystem::temp_directory_path() /
                ("assetgen-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids get reused, so a killed run may have left this folder behind.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        // With an error code, failed removal doesn't throw out of the destructor, which would
        // terminate the program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy's destructor would delete the folder while the original still uses it.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path write(const std::string& relative, const std::string& text) const {
        std::filesystem::path p = path_ / relative;
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes when this statement ends, so the text is flushed before the
        // path is returned.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

private:
    std::filesystem::path path_;
};

inline std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A content tree with a tiny palette, an empty sound list and the given files.
inline void writeMinimalContent(const ScratchDir& dir) {
    dir.write("art/palette.json",
              R"({"outlineWidth": 2, "colors": {"ink": "#101010", "red": "#ff0000", "blue": "#0000ff", "dark_red": "red@0.5"}})");
    dir.write("sounds/list.txt", "# none needed\n");
}
