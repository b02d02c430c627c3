#pragma once
#include <filesystem>
#include <string>

namespace testsupport {

// A fresh folder under the system temp directory, removed with everything in it when
// the object goes out of scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// Paths of the build: the game binary, the shipped content folder, the shared folder.
std::string gameBinary();
std::string contentDir();
std::string sharedDir();

}  // namespace testsupport
