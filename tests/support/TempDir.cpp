/*
 * Creates a randomly named directory under the system's temporary path and deletes it with its
 * contents on destruction; macros supply the paths returned at the end.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <random>
#include <system_error>

namespace testsupport {

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("ricochet-test-" + std::to_string(rd()));
        std::error_code ec;
        // False for a name already taken, so an existing directory is not adopted and another
        // number is tried.
        if (std::filesystem::create_directory(candidate, ec)) {
            path_ = candidate;
            return;
        }
    }
    std::abort();
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string gameBinary() { return RICOCHET_BINARY; }
std::string contentDir() { return RICOCHET_CONTENT_DIR; }
std::string sharedDir() { return RICOCHET_SHARED_DIR; }

}  // namespace testsupport
