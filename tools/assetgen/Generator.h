#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "ContentSet.h"
#include "Image.h"

namespace assetgen {

// Draws and synthesises a checked content set into an output folder:
//   <out>/sprites/<name>.png, <out>/sounds/<name>.wav, <out>/manifest.json
// Each file is written beside its place and renamed over it, so no reader ever sees half
// a file. Files listed by the previous manifest that are no longer described are removed.
class Generator {
public:
    struct Options {
        unsigned jobs = 1;  // sprites drawn side by side
    };
    struct Result {
        std::vector<std::string> errors;
        size_t spritesWritten = 0, soundsWritten = 0;
    };

    Generator(const ContentSet& content, Options options) : content_(content), options_(options) {}

    // Every sprite's pixels, in the content's order (for the contact sheet and tests).
    std::vector<Image> drawAll() const;
    Result write(const std::filesystem::path& outDir) const;

private:
    const ContentSet& content_;
    Options options_;
};

// Writes bytes to `path` by way of a temporary file in the same folder.
bool writeFileAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, std::string* error);

}  // namespace assetgen
